/*
 * Records the number first, so ShownValue is right even without a text element.
 */
#include "game/core/UiIntContainer.h"

#include "engine/ui/Text.h"

namespace game {

void UiIntContainer::SetValue(int n) {
  m_shown = n;
  if (engine::Text* text = textUi.Get()) text->SetInt(n);
}

}  // namespace game
