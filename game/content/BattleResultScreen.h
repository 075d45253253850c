#pragma once

namespace engine {
class Scene;
}

namespace game {

class BattleResultWindow;

// The battle maps' titles and result window: "Fight!" as the battle starts,
// "Battle over!" at its end, then the rewards with the XP bar and a claim
// button back to the menu. Hidden until asked for.
BattleResultWindow& BuildBattleResultScreen(engine::Scene& scene);

}  // namespace game
