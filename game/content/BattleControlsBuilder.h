#pragma once
#include "engine/core/Vec2.h"
#include "game/content/BattleHud.h"

namespace engine {
class GameObject;
}

namespace game {

class Faction;
class StrategyHandler;
class UiDefenceButton;
class UiRandomEventTimer;
class UiStrategyMode;
class UiTimeScale;

// The battle's decision controls on the HUD canvas: the attack / defence
// toggle and the game-speed button stacked on the right edge above the card
// bar, the random-event clock at the top right. When the player's faction has
// a start spawn zone and an enemy main building, also the defence anchor its
// army falls back to and the StrategyHandler that moves it. When the deck
// holds miners, the miner toggle above the mine card sends them home and back.
class BattleControlsBuilder {
 public:
  static constexpr float kRightMargin = 40.f;  // canvas units from the right edge
  // Touch targets well over 48 px on a phone.
  static constexpr float kToggleWidth = 240.f;
  static constexpr float kToggleHeight = 184.f;
  static constexpr float kSpeedSize = 132.f;
  static constexpr float kMinerToggleSize = 150.f;
  // Above the mine card at the bottom left (anchored position of its centre).
  static constexpr engine::Vec2 MinerTogglePosition() {
    return {BattleHud::kMineCardPosition.x,
            BattleHud::kMineCardPosition.y + BattleHud::kCardSize.y * 0.5f + 24.f + kMinerToggleSize * 0.5f};
  }

  struct Parts {
    UiStrategyMode* strategy = nullptr;
    UiTimeScale* speed = nullptr;
    UiRandomEventTimer* clock = nullptr;
    UiDefenceButton* minerToggle = nullptr;  // null when the deck holds no miners
    StrategyHandler* strategyHandler = nullptr;  // null without a battlefield to defend
  };

  static Parts Build(engine::GameObject& hudRoot, Faction& player);
};

}  // namespace game
