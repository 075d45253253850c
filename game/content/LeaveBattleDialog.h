#pragma once

namespace engine {
class Scene;
}

namespace game {

class LeaveBattleConfirm;

// The small "Leave the battle?" panel the back key opens in a battle.
LeaveBattleConfirm& BuildLeaveBattleDialog(engine::Scene& scene);

}  // namespace game
