/*
 * Runs an endless routine that compares both factions' unit counts and taps the strategy toggle
 * when needed.
 */
#include "game/content/StrategyAutopilot.h"

#include "game/battle_ui/UiStrategyMode.h"
#include "game/match/Faction.h"

namespace game {

void StrategyAutopilot::Start() { StartRoutine(Watch()); }

engine::Routine StrategyAutopilot::Watch() {
  while (true) {
    co_await engine::Wait{checkPeriod};
    UiStrategyMode* mode = toggle.Get();
    const Faction* mine = own.Get();
    const Faction* theirs = enemy.Get();
    if (!mode || !mine || !theirs) continue;
    const bool defend = ShouldDefend(!mode->BattleMode(), mine->CombatUnitsCount(), theirs->CombatUnitsCount(),
                                     attackLead, fallBackLead);
    // BattleMode is the opposite of defending, so equal values mean the toggle disagrees with the
    // rule.
    if (defend == mode->BattleMode()) mode->ChangeMode();
  }
}

}  // namespace game
