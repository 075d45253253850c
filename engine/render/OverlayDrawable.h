#pragma once
#include <cstdint>

#include "engine/core/Vec3.h"

namespace engine {

struct DrawContext;

enum class OverlayLayer { World, Screen };

// Drawn after the world: world-space interface (health bars; sorted by depth
// from far to near) and then the screen interface (sorted by order).
class OverlayDrawable {
 public:
  virtual ~OverlayDrawable();
  virtual OverlayLayer Layer() const = 0;
  virtual int OverlayOrder() const = 0;
  virtual Vec3 OverlayPosition() const = 0;
  virtual void DrawOverlay(DrawContext& context) = 0;
  std::uint64_t OverlaySequence() const { return m_overlaySequence; }

 protected:
  void RegisterOverlay();
  void UnregisterOverlay();

 private:
  friend class DrawRegistry;
  int m_overlaySlot = -1;
  std::uint64_t m_overlaySequence = 0;
};

}  // namespace engine
