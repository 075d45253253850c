/*
 * Puts the clock back to frame zero, at normal speed with 0.02-second fixed steps.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  s_deltaTime = 0.f;
  s_unscaledDelta = 0.f;
  s_fixedDeltaTime = 0.02f;
  s_time = 0.0;
  s_unscaledTime = 0.0;
  s_frameCount = 0;
  s_timeScale = 1.f;
  s_inFixedStep = false;
}

}  // namespace engine
