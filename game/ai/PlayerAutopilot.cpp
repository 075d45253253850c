/*
 * Puts a bot handler under a faction's controller root and starts it with that faction's own deck,
 * adding the economy rule only when both a miner and a mine card are found.
 */
#include "game/ai/PlayerAutopilot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/AISetuper.h"
#include "game/ai/AutopilotEconomy.h"
#include "game/ai/BaseAIHandler.h"
#include "game/match/Faction.h"

namespace game {
namespace {

constexpr const char* kMineKey = "Mine";
constexpr const char* kMinerKey = "Miner";

}  // namespace

BaseAIHandler* PlayerAutopilot::Attach(Faction& faction, bool economy, bool keepsSpareGold) {
  engine::Transform* root = faction.ControllerRoot.Get();
  if (!root) {
    engine::Log::Error(fmt::format("Autopilot: faction {} has no controller root", faction.ID));
    return nullptr;
  }
  BaseAIHandler* handler = AISetuper::InstantiateHandler(*root);
  if (!handler) return nullptr;
  handler->GetGameObject().SetName("Autopilot");
  handler->keepsSpareGold = keepsSpareGold;
  UnitCardPtr miner = economy ? AutopilotEconomy::FindInDeck(faction, kMinerKey) : nullptr;
  // Every side may build mines; the rule invests only when it has miners to work them.
  if (miner && !faction.mineCard) faction.mineCard = AutopilotEconomy::FindCard(kMineKey);
  // The mine card has to be settled before this call, because the handler receives it here and
  // keeps it out of the deck it builds.
  handler->Initialize(faction, faction.deck, faction.mineCard);
  // With economy off, or no miner in the deck, miner is null and no rule is added.
  if (miner && faction.mineCard) {
    auto& rule = handler->GetGameObject().AddComponent<AutopilotEconomy>();
    rule.faction = faction;
    rule.mineCard = faction.mineCard;
    rule.minerCard = miner;
  }
  return handler;
}

}  // namespace game
