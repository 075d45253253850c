/*
 * Draws rewards in two forms from shared helpers: ShowIcons picks gold, diamonds or the card view
 * by type, and RewardCardView fills in the card's picture and progress. RewardElement works in two
 * steps: Initialize stores the result and hands the element to returnResult, while Init draws what
 * is stored, so the result has to be set first. RewardElementDemo takes its values directly and
 * keeps none.
 */
#include "game/menu/RewardElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/profile/PlayerCardsData.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void ShowIcons(ChestRewardType type, const engine::Ref<engine::GameObject>& gold,
               const engine::Ref<engine::GameObject>& diamonds, const RewardCardView& card) {
  SetShown(gold, type == ChestRewardType::GoldReward);
  SetShown(diamonds, type == ChestRewardType::DiamondsReward);
  // Any type other than gold and diamonds counts as a card reward.
  SetShown(card.root, type != ChestRewardType::GoldReward && type != ChestRewardType::DiamondsReward);
}

}  // namespace

void RewardCardView::Show(const UnitCard& card) const {
  if (UiSpriteContainer* p = picture.Get(); p && pictureFor) p->SetSprite(pictureFor(card));
  const int required = PlayerCardsData::CardUpgradeRequirementInCards(card);
  if (engine::Image* fill = progressFill.Get()) {
    // A requirement of zero or less gives a full bar, and the text below drops its second number.
    // With 15 copies and 20 required the text reads 15 / 20.
    fill->SetFillAmount(required > 0 ? std::clamp(PlayerCardsData::GetCardUpgradeProgress(card), 0.f, 1.f) : 1.f);
  }
  SetText(progressText, required > 0 ? fmt::format("{} / {}", card.amount, required) : fmt::format("{}", card.amount));
}

void RewardElement::Initialize(const RewardResult& granted) {
  result = granted;
  if (returnResult) returnResult(*this);
}

void RewardElement::Init() {
  ShowIcons(result.Type, goldIcon, diamondsIcon, card);
  SetText(amountContainer, fmt::format("x{}", result.Amount));
  if (engine::Text* name = nameContainer.Get()) {
    // Hidden without a card, so a name from an earlier result does not stay on show.
    name->GetGameObject().SetActive(result.CardResult != nullptr);
    if (result.CardResult) name->SetText(result.CardResult->UnitName());
  }
  if (!result.CardResult) return;
  // Replaces the xN amount set above.
  if (result.IsNew) SetText(amountContainer, NewText);
  card.Show(*result.CardResult);
}

void RewardElementDemo::Init(ChestRewardType type, int amount, const UnitCardPtr& cardRef) {
  ShowIcons(type, goldIcon, diamondsIcon, card);
  // Only unit drops carry the x: 3 units read x3, while 50 gold reads 50.
  SetAmount(type == ChestRewardType::AmountOfUnitsToDrop ? fmt::format("x{}", amount) : fmt::format("{}", amount));
  if (cardRef) card.Show(*cardRef);
}

void RewardElementDemo::SetAmount(std::string_view text) { SetText(amountContainer, text); }

}  // namespace game
