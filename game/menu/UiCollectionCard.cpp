/*
 * Fills a card view's widgets from its UnitCard, skipping widgets that are not set. Initialize
 * draws everything once and UpdateCard redraws the level and count; both end in a hook where
 * derived views add their own part. currentCardCount and canUpgrade are left behind by SetupLevel
 * for those views to read.
 */
#include "game/menu/UiCollectionCard.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/UiPlayerCards.h"
#include "game/profile/PlayerCardsData.h"

namespace game {

UiCollectionCard::PictureSource& UiCollectionCard::PictureSourceSlot() {
  // A function-local static is built on first use, so the source can be set whatever order other
  // statics are initialised in.
  static PictureSource source;
  return source;
}

engine::Sprite UiCollectionCard::Picture(const UnitCard& card, bool grey) {
  const PictureSource& source = PictureSourceSlot();
  return source ? source(card, grey) : engine::Sprite{};
}

void UiCollectionCard::Initialize(UnitCardPtr unitCard) {
  cardData = std::move(unitCard);
  SetupLevel(false);
  SetupLogo(false);
  SetupCost();
  InitializeOverride();
}

void UiCollectionCard::UpdateCard(bool withFill, bool minusOneCard) {
  if (!cardData) {
    engine::Log::Error("Can't update: has no data in card", &GetGameObject());
    return;
  }
  if (withFill) {
    SetupLevelWithFill();
  } else {
    // minusOneCard matters only on this path; the fill variant shows owned copies and ignores it.
    SetupLevel(minusOneCard);
  }
  // Must stay last: the hook reads the count that SetupLevel has just computed.
  UpdateCardOverride();
}

void UiCollectionCard::SetupLevel(bool minusOneCard) {
  if (!cardData) return;
  cardData->LoadData();
  const UiPlayerCards* deck = UiPlayerCards::Instance();
  // With 5 owned, 2 used and one being dragged, this shows x2.
  currentCardCount = cardData->amount - (deck ? deck->GetUsedCardAmount(cardData) : 0) - (minusOneCard ? 1 : 0);
  canUpgrade = cardData->IsUnlocked() && PlayerCardsData::IsUpgradeAvailable(*cardData);
  // Levels are stored from 0, so a stored 0 reads "Lv 1".
  if (engine::Text* level = cardLevel.Get()) level->SetText(fmt::format("Lv {}", cardData->level + 1));
  if (engine::Text* count = cardCount.Get()) count->SetText(fmt::format("x{}", currentCardCount));
  if (engine::GameObject* mark = upgradeMark.Get()) mark->SetActive(canUpgrade);
}

void UiCollectionCard::SetupLevelWithFill() {
  if (!cardData) return;
  // This variant leaves currentCardCount, canUpgrade and the upgrade mark as the last SetupLevel
  // set them.
  cardData->LoadData();
  const bool top = cardData->ReachedMaxLevel();
  if (engine::Text* level = cardLevel.Get()) level->SetText(fmt::format("Lv {}", cardData->level + 1));
  if (engine::Text* count = cardCount.Get()) {
    count->SetText(top ? std::string("Max")
                       : fmt::format("{} / {}", cardData->amount,
                                     PlayerCardsData::CardUpgradeRequirementInCards(*cardData)));
  }
}

void UiCollectionCard::SetupCost() {
  if (engine::Text* cost = unitCostContainer.Get(); cost && cardData) cost->SetInt(cardData->Cost());
}

void UiCollectionCard::SetupLogo(bool grey) {
  engine::Image* logo = unitLogoContainer.Get();
  if (!logo || !cardData) return;
  logo->SetSprite(Picture(*cardData, grey));
  logo->color = grey ? engine::Color{0.55f, 0.55f, 0.6f, 1.f} : engine::Color::White();
}

}  // namespace game
