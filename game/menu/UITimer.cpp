#include "game/menu/UITimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UITimer::Start() {
  m_timer = timeInSeconds;
  TimerTextSetup();
  StartRoutine(CountDown());
}

std::string UITimer::Format(float seconds) {
  const float clamped = std::max(0.f, seconds);
  const int minutes = static_cast<int>(std::floor(clamped / 60.f));
  const int rest = static_cast<int>(std::floor(std::fmod(clamped, 60.f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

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
  m_timer = 0.f;
  TimerTextSetup();
}

}  // namespace game
