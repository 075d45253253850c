/*
 * Switches the menu page on a click. Select first deselects the buttons the page group has
 * collected, normally this one too, then shows its own page, refreshes the panels and raises
 * ButtonClicked last; with the first two steps reversed, the new page would be hidden again.
 */
#include "game/menu/ScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menu/ScreenSwapping.h"
#include "game/menu/UpdateUI.h"

namespace game {

void ScreenButton::Start() {
  if (engine::Button* b = button.Get()) m_click = b->onClick.Connect([this] { Select(); });
}

// Looked up on first use and kept, so the page group need not exist when Start runs.
ScreenSwapping* ScreenButton::Swapping() {
  if (!swapping) swapping = ScreenSwapping::Instance();
  return swapping.Get();
}

void ScreenButton::Select() {
  if (ScreenSwapping* all = Swapping()) all->DeselectScreens();
  SelectButton();
  if (UpdateUI* refresher = UpdateUI::Instance()) refresher->UpdateInterfaceData();
  ButtonClicked.Raise();
}

void ScreenButton::SelectButton() {
  if (engine::GameObject* page = screen.Get()) page->SetActive(true);
  if (engine::GameObject* look = selectedLook.Get()) look->SetActive(true);
}

void ScreenButton::Deselect() {
  if (engine::GameObject* page = screen.Get()) page->SetActive(false);
  if (engine::GameObject* look = selectedLook.Get()) look->SetActive(false);
}

// A button without a page never counts as selected, even when its look is on.
bool ScreenButton::IsSelected() const {
  const engine::GameObject* page = screen.Get();
  return page && page->ActiveSelf();
}

}  // namespace game
