/*
 * Holds the group of page buttons so that one of them can hide the others' pages; Start collects
 * them first, as DeselectScreens reaches only what was collected.
 */
#include "game/menu/ScreenSwapping.h"

#include "engine/core/GameObject.h"
#include "game/menu/ScreenButton.h"

namespace game {

void ScreenSwapping::Start() {
  CollectButtons();
  DeselectScreens();
  engine::GameObject* first = startScreen.Get();
  if (!first) return;
  // Shown directly as well, since the start page may have no button of its own.
  first->SetActive(true);
  for (const engine::Ref<ScreenButton>& button : buttons) {
    if (button && button->screen.Get() == first) button->SelectButton();
  }
}

void ScreenSwapping::CollectButtons() {
  std::vector<ScreenButton*> found;
  GetGameObject().GetComponentsInChildren(found, true);
  buttons.assign(found.begin(), found.end());
}

void ScreenSwapping::DeselectScreens() {
  for (const engine::Ref<ScreenButton>& button : buttons) {
    if (ScreenButton* b = button.Get()) b->Deselect();
  }
}

}  // namespace game
