/*
 * Starts a half-second scale tween toward 1.2 on the target; without a target nothing happens.
 */
#include "game/battle_ui/ScaleTweenPopup.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace game {

void ScaleTweenPopup::Scale() {
  if (engine::Transform* target = toScale.Get()) engine::Tween::Scale(*target, kScale, kSeconds).SetEase(easeType);
}

}  // namespace game
