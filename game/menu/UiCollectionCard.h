#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/UnitCard.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A view of one unit card: picture, price, level and copies not placed, and
// whether it can be upgraded now. Used by the card window; the deck and strip
// views build on it.
class UiCollectionCard : public engine::Component {
 public:
  // The card's picture, coloured or greyed (the scene's content draws them).
  using PictureSource = std::function<engine::Sprite(const UnitCard& card, bool grey)>;
  static void SetPictureSource(PictureSource source) { PictureSourceSlot() = std::move(source); }
  static engine::Sprite Picture(const UnitCard& card, bool grey);

  engine::Ref<engine::Image> unitLogoContainer;
  engine::Ref<engine::Text> unitCostContainer;
  engine::Ref<engine::Text> cardLevel;   // "Lv 2"
  engine::Ref<engine::Text> cardCount;   // copies not placed, or the upgrade progress
  engine::Ref<engine::GameObject> levelGo;
  engine::Ref<engine::GameObject> priceGo;
  engine::Ref<engine::GameObject> upgradeMark;  // shown while CanUpgrade

  void Initialize(UnitCardPtr unitCard);
  void UpdateCard(bool withFill, bool minusOneCard);
  void SetupLevel(bool minusOneCard);
  void SetupLevelWithFill();
  void SetupCost();
  void SetupLogo(bool grey);

  const UnitCardPtr& CardData() const { return cardData; }
  bool CanUpgrade() const { return canUpgrade; }
  int CurrentCardCount() const { return currentCardCount; }

 protected:
  virtual void InitializeOverride() {}
  virtual void UpdateCardOverride() {}

  UnitCardPtr cardData;
  bool canUpgrade = false;
  int currentCardCount = 0;

 private:
  static PictureSource& PictureSourceSlot();
};

}  // namespace game
