#pragma once
#include <cstdint>

#include "engine/core/Vec3.h"

namespace engine {

struct DrawContext;

// Something drawn in the world pass: ground, walls, sprites. The pass sorts
// by sorting order (lower first), then by depth from far to near.
class WorldDrawable {
 public:
  virtual ~WorldDrawable();
  virtual int DrawOrder() const = 0;
  virtual Vec3 DrawPosition() const = 0;
  virtual void DrawWorld(DrawContext& context) = 0;
  // Joining order: breaks ties so equal keys keep a steady order between frames.
  std::uint64_t DrawSequence() const { return m_drawSequence; }

 protected:
  void RegisterDrawable();
  void UnregisterDrawable();

 private:
  friend class DrawRegistry;
  int m_drawSlot = -1;
  std::uint64_t m_drawSequence = 0;
};

}  // namespace engine
