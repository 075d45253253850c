/*
 * Shows a whole number in a text, either at once or by counting from one number to another over
 * game time, where each step goes through SetValue so that m_shown follows the text.
 */
#include "game/battle_ui/UiIntContainer.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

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
  StartRoutine(LerpFunction(from, to, duration));
}

engine::Routine UiIntContainer::LerpFunction(int from, int to, float duration) {
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    const float value = engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t / duration);
    // The cast drops the fraction: from 0 to 10 at 59% gives 5.9, shown as 5. The target itself is
    // written after the loop.
    SetValue(static_cast<int>(value));
    co_await engine::NextFrame{};
  }
  SetValue(to);
}

}  // namespace game
