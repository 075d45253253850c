#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "game/core/LazySingleton.h"

namespace game {

// The battlefield plane, for whatever needs the playing area's extent (drops,
// neutral wanderers). Its size follows its scale: `unscaledSize` at scale 1.
class MainPlane : public LazySingleton<MainPlane> {
 public:
  engine::Vec2 unscaledSize{10.f, 10.f};  // x and z at scale 1

  // Width along x and depth along z.
  engine::Vec2 Size() const;
  engine::Transform& PlaneTransform() { return GetTransform(); }
};

}  // namespace game
