/*
 * Keeps the Play button's state in step with the formation. Each status check ends in
 * UpdateButtonStatus, which switches the two buttons in opposite directions; Play checks once more
 * before it opens the level window, since the state on show may be stale.
 */
#include "game/menu/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/UIError.h"
#include "game/profile/LevelPickingWindow.h"

namespace game {

void PlayButton::Start() {
  if (engine::Button* b = button.Get()) m_play = b->onClick.Connect([this] { Play(); });
  if (engine::Button* b = notifyButton.Get()) m_notify = b->onClick.Connect([this] { Notify(); });
  UpdateStatus();
}

bool PlayButton::CheckCards() const {
  if (checkCards) return checkCards();
  // Either source is enough: an empty live list still passes when the saved formation has units.
  return !DeckComparer::List().empty() || !DeckLoader::GetFormationDeck().empty();
}

void PlayButton::UpdateStatus() { UpdateButtonStatus(CheckCards()); }

void PlayButton::UpdateOn(engine::Event<>& formationMayHaveChanged) {
  m_updateOn.push_back(formationMayHaveChanged.Connect([this] { UpdateStatus(); }));
}

void PlayButton::UpdateButtonStatus(bool status) {
  // Raised on each failing check, not only on a tap, so an empty formation reports itself already
  // at Start.
  if (!status) Notify();
  if (engine::Button* b = notifyButton.Get()) b->GetGameObject().SetActive(!status);
  if (engine::Button* b = button.Get()) b->SetInteractable(status);
}

void PlayButton::Notify() { UIError::CallError(UIError::AddCardError); }

void PlayButton::Play() {
  if (!CheckCards()) {  // the formation emptied since the last check
    UpdateButtonStatus(false);
    return;
  }
  if (LevelPickingWindow* window = levelPicking ? levelPicking.Get() : LevelPickingWindow::Instance()) window->Show();
}

}  // namespace game
