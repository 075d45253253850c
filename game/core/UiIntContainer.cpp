#include "game/core/UiIntContainer.h"

#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "game/core/LerpOverTime.h"

namespace game {

void UiIntContainer::SetValue(int n) {
  m_shown = n;
  if (engine::Text* text = textUi.Get()) text->SetInt(n);
}

void UiIntContainer::SetLerpValue(int from, int to, float duration) {
  if (!IsActiveAndEnabled()) {
    SetValue(to);  // nothing runs on an inactive widget: show the end at once
    return;
  }
  StartRoutine(Count(from, to, duration));
}

engine::Routine UiIntContainer::Count(int from, int to, float duration) {
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetValue(static_cast<int>(LerpOverTime(static_cast<float>(from), static_cast<float>(to), t, duration)));
    co_await engine::NextFrame{};
  }
  SetValue(to);
}

}  // namespace game
