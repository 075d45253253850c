#include "game/core/UiIntContainer.h"

#include "engine/ui/Text.h"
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
  StartRoutine(LerpOverTime<int>(from, to, duration, [this](int value) { SetValue(value); }));
}

}  // namespace game
