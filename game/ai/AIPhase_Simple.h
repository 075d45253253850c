#pragma once
#include <memory>
#include <vector>

#include "engine/core/RandomStream.h"
#include "game/ai/AIState.h"

namespace game {

class Faction;

// The bot's plain play, tuned per phase: pick a group of distinct deck cards
// (in deck order), then on each decision tick summon the group's first card
// as soon as it is affordable, at a random point of the handler's zone, and
// give up whatever gold is left. Entering scales the bot's gold interval by
// manaRecoveryIntervalMultiplier (leaving undoes it) and sets the handler's
// cooldown factor.
class AIPhase_Simple : public AIState {
 public:
  AIPhase_Simple() = default;
  AIPhase_Simple(const AIPhase_Simple&) = default;

  std::unique_ptr<AIState> Clone() const override;

  void Enter(AIState* previosState) override;
  void FrameUpdate() override;
  void TickUpdate() override;
  void Exit(AIState* nextState) override;

  // n distinct deck indices (all of them when the deck has n or fewer), in
  // rising order, with n random in 1 .. maxUnitSameSpawn - 1 (1 when that is empty).
  // Drawn from the bot side's own stream.
  static std::vector<int> MakeSpawnGroup(int deckSize, int maxUnitSameSpawn, engine::RandomStream& random);

  float manaRecoveryIntervalMultiplier = 1.f;
  float cooldownFactor = 1.f;
  float phaseDuration = -1.f;   // seconds; -1 never ends
  int maxUnitSameSpawn = -1;    // exclusive upper bound of the group size
  float endTimer = 0.f;         // seconds spent in the phase
  std::vector<int> spawnGroup;  // deck indices still to summon

 private:
  Faction* BotFaction() const;
  void SummonFirstOfGroup();
};

}  // namespace game
