/*
 * Sends pointer clicks and presses from code through the same usability check before raising
 * onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
