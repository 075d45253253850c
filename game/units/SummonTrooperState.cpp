/*
 * Counts frame time until the hero's summon duration has passed, then hands over to idle; no input
 * is read here, so none cuts the wait short.
 */
#include "game/units/SummonTrooperState.h"

#include "engine/core/Time.h"
#include "game/units/HeroBehaviour.h"

namespace game {

void SummonTrooperState::Enter(HeroState*) { timer = 0.f; }

void SummonTrooperState::FrameUpdate() {
  HeroBehaviour& hero = *Behaviour();
  // Tested before the frame's time is added, and strictly: with a duration of 1 and frames of 0.5,
  // the timer reaches 1.5 on the third update and the hero leaves on the fourth.
  if (timer > hero.SummonDuration) {
    hero.SetState(hero.States().Idle);
    return;
  }
  timer += engine::Time::DeltaTime();
}

}  // namespace game
