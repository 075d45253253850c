#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// Declares walkable ground for the navmesh: a flat rectangle of `size`
// (x by z, in world units, before the object's scale) centred on the object,
// at the object's height. Put one on the battlefield's ground object. Solid
// colliders on NavWorld's obstacle layers that stand on it are cut out.
// Enabling or disabling one rebuilds the navmesh at the next navigation step.
class NavSurface : public Component {
 public:
  explicit NavSurface(Vec2 size = {10.f, 10.f}) : m_size(size) {}
  Vec2 Size() const { return m_size; }
  void SetSize(Vec2 size);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 m_size;
};

}  // namespace engine
