/*
 * Fills one reward tile and, where asked, grants the reward first. Init and GetReward both grant,
 * while Show only draws, so a reward granted elsewhere must go through Show or it would be paid
 * twice.
 */
#include "game/battle_ui/ResultReward.h"

#include "engine/core/GameObject.h"
#include "game/core/UiIntContainer.h"
#include "game/profile/BattleRewards.h"
#include "game/profile/RewardHandler.h"

namespace game {

void ResultReward::Init(ChestRewardType type) {
  GetReward(type, RewardHandler::GetSpecificReward(type).GetRewardAmount());
}

void ResultReward::GetReward(ChestRewardType type, int amount) {
  BattleRewards::Grant(type, amount);
  Show(type, amount);
}

void ResultReward::Show(ChestRewardType type, int amount) {
  m_type = type;
  auto show = [](const engine::Ref<engine::GameObject>& icon, bool on) {
    if (engine::GameObject* o = icon.Get()) o->SetActive(on);
  };
  // All four icons are set on each call, so a reused tile loses its former icon.
  show(xpIcon, type == ChestRewardType::XpReward);
  show(goldIcon, type == ChestRewardType::GoldReward);
  show(diamondsIcon, type == ChestRewardType::DiamondsReward);
  show(cardIcon, type == ChestRewardType::ChestFillCardsDrop);
  SetAmount(amount);
}

void ResultReward::SetAmount(int amount) {
  if (UiIntContainer* container = amountContainer.Get()) container->SetValue(amount);
}

}  // namespace game
