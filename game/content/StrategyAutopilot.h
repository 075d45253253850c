#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Faction;
class UiStrategyMode;

// For the simulator: the simulated player's hand on the strategy toggle.
// Every checkPeriod seconds it taps the toggle when the toggle's mode
// disagrees with a simple rule: defend while the enemy army is bigger.
class StrategyAutopilot : public engine::Component {
 public:
  float checkPeriod = 2.f;
  engine::Ref<UiStrategyMode> toggle;
  engine::Ref<Faction> own;
  engine::Ref<Faction> enemy;

  static bool ShouldDefend(int ownArmy, int enemyArmy) { return enemyArmy > ownArmy; }

  void Start() override;

 private:
  engine::Routine Watch();
};

}  // namespace game
