#pragma once

namespace engine {
class Scene;
}

namespace game {

class BattleEndPanel;

// The end-of-battle panel of the battle maps: a dimmed screen with the result
// and two buttons, "Play again" and "Menu". Hidden until the battle ends.
BattleEndPanel& BuildBattleEndScreen(engine::Scene& scene);

}  // namespace game
