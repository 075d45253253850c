#include "game/core/UiValueContainer.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/core/LerpOverTime.h"

namespace game {

void UiValueContainer::SetValue(std::string_view text) {
  if (engine::Text* shown = textUi.Get()) shown->SetText(text);
}

void UiValueContainer::SetValue(float number) { SetValue(fmt::format("{}", number)); }

void UiValueContainer::SetLerpValue(float from, float to, float duration) {
  if (!IsActiveAndEnabled()) {
    SetValue(to);  // nothing runs on an inactive widget: show the end at once
    return;
  }
  StartRoutine(LerpOverTime<float>(from, to, duration, [this](float value) { SetValue(value); }));
}

}  // namespace game
