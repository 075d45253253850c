#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Faction;
class UiStrategyMode;

// For the simulator: the simulated player's hand on the strategy toggle.
// Every checkPeriod seconds it taps the toggle when the toggle's mode
// disagrees with a simple rule: hold the line in front of the king until the
// army outnumbers the enemy's by attackLead, then attack; fall back only when
// outnumbered by fallBackLead. Turning back at every small swing loses more
// than it saves: the army leaves each fight it has begun.
class StrategyAutopilot : public engine::Component {
 public:
  float checkPeriod = 2.f;
  int attackLead = 4;
  int fallBackLead = 6;
  engine::Ref<UiStrategyMode> toggle;
  engine::Ref<Faction> own;
  engine::Ref<Faction> enemy;

  static bool ShouldDefend(bool defending, int ownArmy, int enemyArmy, int attackLead, int fallBackLead) {
    return defending ? ownArmy - enemyArmy < attackLead : enemyArmy - ownArmy >= fallBackLead;
  }

  void Start() override;

 private:
  engine::Routine Watch();
};

}  // namespace game
