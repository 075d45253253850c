/*
 * Connects a card view's buttons and shows or hides its extra panel. Start wires the clicks and
 * then calls OverrideStart, so derived views set themselves up with the buttons already connected.
 * The panel is switched through UiPlayerCards rather than by the view alone.
 */
#include "game/menu/UiDeckCard.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/UiPlayerCards.h"

namespace game {

void UiDeckCard::Start() {
  if (engine::Button* button = cardButton.Get()) m_connections.push_back(button->onClick.Connect([this] { OpenCardWindow(); }));
  if (engine::Button* button = upgradeButton.Get()) {
    m_connections.push_back(button->onClick.Connect([this] { OpenCardWindow(); }));
  }
  if (engine::Button* button = additionalButton.Get()) {
    m_connections.push_back(button->onClick.Connect([this] {
      // The derived view's action runs first, then the deck closes the extra panel.
      OverrideAdditional();
      if (UiPlayerCards* deck = UiPlayerCards::Instance()) deck->CloseExtra();
    }));
  }
  OverrideStart();
}

void UiDeckCard::OpenCardWindow() {
  if (SelectCardWindow* window = SelectCardWindow::Instance(); window && cardData) window->OpenScreenFromDeckCard(cardData);
}

void UiDeckCard::ToggleExtra() {
  // Only passes this view to the deck; OpenExtra and CloseExtra do the actual showing and hiding.
  if (UiPlayerCards* deck = UiPlayerCards::Instance()) deck->ToggleExtra(*this);
}

void UiDeckCard::OpenExtra() {
  // The label follows canUpgrade as of the last SetupLevel, and is set on each opening.
  if (engine::Text* text = infoButtonText.Get()) text->SetText(canUpgrade ? "UPGRADE" : "INFO");
  if (engine::GameObject* extra = cardExtra.Get()) extra->SetActive(true);
}

void UiDeckCard::CloseExtra() {
  if (engine::GameObject* extra = cardExtra.Get()) extra->SetActive(false);
}

}  // namespace game
