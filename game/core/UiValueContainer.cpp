/*
 * Formats a number and passes it to the text overload, which does nothing while no text element is
 * bound.
 */
#include "game/core/UiValueContainer.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

namespace game {

void UiValueContainer::SetValue(std::string_view text) {
  if (engine::Text* shown = textUi.Get()) shown->SetText(text);
}

void UiValueContainer::SetValue(float number) { SetValue(fmt::format("{}", number)); }

}  // namespace game
