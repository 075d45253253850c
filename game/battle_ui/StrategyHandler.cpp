/*
 * Moves one anchor between two set positions: Start applies the battle position, and once Listen
 * has connected the channels each event applies its own. The move is a jump, and without an anchor
 * nothing happens.
 */
#include "game/battle_ui/StrategyHandler.h"

namespace game {

void StrategyHandler::Start() { OnBattleStrategy(); }

void StrategyHandler::Listen(VoidListener& battleListener, VoidListener& defenceListener) {
  m_battle = battleListener.EventResponse().Connect([this](const Void&) { OnBattleStrategy(); });
  m_defence = defenceListener.EventResponse().Connect([this](const Void&) { OnDefenceStrategy(); });
}

void StrategyHandler::OnBattleStrategy() { MoveAnchor(battlePos); }

void StrategyHandler::OnDefenceStrategy() { MoveAnchor(defencePos); }

void StrategyHandler::MoveAnchor(engine::Vec3 position) {
  if (engine::Transform* anchor = playerUnitFormation.Get()) anchor->SetPosition(position);
}

}  // namespace game
