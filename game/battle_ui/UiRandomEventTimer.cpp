/*
 * Runs a repeating countdown in one endless routine, which writes the remaining time to a text
 * widget each frame and raises an event at zero.
 */
#include "game/battle_ui/UiRandomEventTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/battle_ui/UiEvents.h"
#include "game/core/UiValueContainer.h"

namespace game {

std::string UiRandomEventTimer::ClockText(float seconds) {
  // 125.7 seconds give 2 whole minutes and a rest of 5.7, shown as "02:05".
  const int minutes = static_cast<int>(std::floor(seconds / 60.f));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

void UiRandomEventTimer::Start() { ReloadTimer(); }

void UiRandomEventTimer::ReloadTimer() { StartRoutine(CountDown()); }

engine::Routine UiRandomEventTimer::CountDown() {
  ShowClock();
  while (true) {
    co_await engine::Wait{eventPresentationTime};
    for (timer = timeInSeconds; timer > 0.f; timer -= engine::Time::DeltaTime()) {
      ShowClock();
      co_await engine::NextFrame{};
    }
    // The last step can take the timer below zero, and rounding down would then show -1 minutes.
    timer = 0.f;
    ShowClock();
    UiEvents::GetOrCreate().RandomEvent();
  }
}

void UiRandomEventTimer::ShowClock() {
  if (UiValueContainer* clock = valueContainer.Get()) clock->SetValue(ClockText(timer));
}

}  // namespace game
