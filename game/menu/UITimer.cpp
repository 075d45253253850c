/*
 * Counts a clock down in a routine that redraws the text each frame.
 */
#include "game/menu/UITimer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/battle_ui/UiRandomEventTimer.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UITimer::Start() {
  m_timer = timeInSeconds;
  // Drawn here because CountDown first waits, and the text would otherwise stay unset during the
  // hold.
  TimerTextSetup();
  StartRoutine(CountDown());
}

std::string UITimer::Format(float seconds) { return UiRandomEventTimer::ClockText(std::max(0.f, seconds)); }

void UITimer::TimerTextSetup() {
  if (UiValueContainer* text = valueContainer.Get()) text->SetValue(Format(m_timer));
}

engine::Routine UITimer::CountDown() {
  co_await engine::Wait{eventPresentationTime};
  while (m_timer > 0.f) {
    TimerTextSetup();
    m_timer -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The last step can pass below zero, so the stored time is set to exactly 0 before the final
  // draw.
  m_timer = 0.f;
  TimerTextSetup();
}

}  // namespace game
