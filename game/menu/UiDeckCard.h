#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/menu/UiCollectionCard.h"

namespace engine {
class Button;
}

namespace game {

// A card view with buttons: a tap on the card opens the card window, the extra
// panel offers upgrade or info, the additional button acts on the older hand.
class UiDeckCard : public UiCollectionCard {
 public:
  engine::Ref<engine::Button> cardButton;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Button> additionalButton;
  engine::Ref<engine::Text> infoButtonText;
  engine::Ref<engine::GameObject> cardExtra;

  void ToggleExtra();
  void OpenExtra();
  void CloseExtra();
  engine::Button* UpgradeButton() const { return upgradeButton.Get(); }
  engine::Button* CardButton() const { return cardButton.Get(); }

  void Start() override;

 protected:
  virtual void OverrideStart() {}
  virtual void OverrideAdditional() {}

 private:
  void OpenCardWindow();
  std::vector<engine::EventConnection> m_connections;
};

}  // namespace game
