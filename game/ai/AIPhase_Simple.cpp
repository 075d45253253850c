/*
 * Plays the bot's cards in small groups. A tick with no group left only draws a new one; later
 * ticks look at its front card, wait until the gold covers the cost, then summon and drop it.
 * Phase time is counted per frame, apart from the ticks, and only raises IsFinished for the
 * handler to act on. Deck, zone and gold are reached through Handler, so a copy must be bound
 * before it is entered.
 */
#include "game/ai/AIPhase_Simple.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ai/BaseAIHandler.h"
#include "game/match/Faction.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/UnitSpawnZone.h"

namespace game {

std::unique_ptr<AIState> AIPhase_Simple::Clone() const { return std::make_unique<AIPhase_Simple>(*this); }

Faction* AIPhase_Simple::BotFaction() const {
  BaseAIHandler* handler = Handler.Get();
  return handler ? handler->GetFaction() : nullptr;
}

void AIPhase_Simple::Enter(AIState* previosState) {
  (void)previosState;
  // Exit divides by the same factor, so the two calls must come in pairs: an interval of 2 with a
  // factor of 0.5 becomes 1, then 2 again.
  if (Faction* faction = BotFaction()) faction->GoldRegenerationDuration *= manaRecoveryIntervalMultiplier;
  IsFinished = false;
  if (BaseAIHandler* handler = Handler.Get()) handler->CooldownFactor = cooldownFactor;
}

void AIPhase_Simple::Exit(AIState* nextState) {
  (void)nextState;
  // A zero multiplier is refused on the way out: it would leave an infinite interval.
  Faction* faction = BotFaction();
  if (faction && manaRecoveryIntervalMultiplier != 0.f)
    faction->GoldRegenerationDuration /= manaRecoveryIntervalMultiplier;
}

void AIPhase_Simple::FrameUpdate() {
  if (phaseDuration == -1.f) return;
  endTimer += engine::Time::DeltaTime();
  if (endTimer >= phaseDuration) IsFinished = true;
}

void AIPhase_Simple::TickUpdate() {
  BaseAIHandler* handler = Handler.Get();
  Faction* faction = BotFaction();
  if (!handler || !faction) return;
  if (spawnGroup.empty()) {
    spawnGroup = MakeSpawnGroup(static_cast<int>(handler->Deck().size()), maxUnitSameSpawn, faction->randomStream);
    return;
  }
  const auto index = static_cast<std::size_t>(spawnGroup.front());
  if (index >= handler->Deck().size()) {
    spawnGroup.erase(spawnGroup.begin());  // the deck was rebuilt smaller
    return;
  }
  if (faction->CurrentGold() >= handler->Deck()[index].card->Cost()) SummonFirstOfGroup();
}

// Relies on the checks in TickUpdate: handler and faction exist and the group isn't empty. The
// front card is dropped even when no point was found, so the group can't stall on it.
void AIPhase_Simple::SummonFirstOfGroup() {
  BaseAIHandler& handler = *Handler.Get();
  Faction& faction = *handler.GetFaction();
  const UnitSpawnZone* zone = handler.SpawnZone();
  const engine::Vec3 point = zone ? SpawnPos::Get(*zone, faction.randomStream) : engine::Vec3::Zero();
  if (point == engine::Vec3::Zero()) {
    engine::Log::Error("Cant find point to spawn unit", &handler.GetGameObject());
  } else {
    handler.SpawnUnit(spawnGroup.front(), point);
  }
  // The plain bot spends everything on its summon, paid or not; the accounts book it as spent.
  if (!handler.keepsSpareGold) {
    faction.goldLedger.spent += faction.CurrentGold();
    faction.SetCurrentGold(0);
  }
  spawnGroup.erase(spawnGroup.begin());
}

std::vector<int> AIPhase_Simple::MakeSpawnGroup(int deckSize, int maxUnitSameSpawn, engine::RandomStream& random) {
  const int n = random.Range(1, maxUnitSameSpawn);  // an empty range gives 1
  std::vector<int> indices;
  for (int i = 0; i < deckSize; ++i) indices.push_back(i);
  // Random removals leave the rising list sorted: with 5 cards and n = 2, dropping positions 1, 3
  // and 0 turns 0 1 2 3 4 into 2 3.
  while (static_cast<int>(indices.size()) > n)
    indices.erase(indices.begin() + random.Range(0, static_cast<int>(indices.size())));
  return indices;
}

}  // namespace game
