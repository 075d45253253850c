/*
 * Turns the plane's local scale into its extent on the ground.
 */
#include "game/units/MainPlane.h"

namespace game {

engine::Vec2 MainPlane::Size() const {
  const engine::Vec3 scale = GetTransform().LocalScale();
  // Depth goes into the result's y, hence scale.z: 10 x 10 at scale (3, 1, 2) gives 30 x 20.
  return {unscaledSize.x * scale.x, unscaledSize.y * scale.z};
}

}  // namespace game
