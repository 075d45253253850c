/*
 * Restarts the shake state on the assigned animator; without one, does nothing.
 */
#include "game/camera/CameraShake.h"

#include "engine/anim/Animator.h"

namespace game {

void CameraShake::ShakeCamera() {
  if (engine::Animator* animator = CamerShakeAnimator.Get()) animator->Play(kShakeTrigger);
}

}  // namespace game
