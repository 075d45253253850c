#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class BattlePlayerCards;
class Faction;
class UiGoldUpdated;
class UiEffectsRelay;
class UiVersusLabel;
class UiUnitCardButton;
class UiHeroControls;
class UIMineMovingSpawnVisualization;

// The player's battle interface on a screen canvas at the 1920 x 1080
// reference: the card bar along the bottom (BattlePlayerCards: one button per
// card of the chosen deck, else the faction's, up to the mine card, at most
// eight to a row and as many as fit the screen, rows stacked upwards; a click
// is a quick summon into the active spawn zone), the mine card above the gold counter (dragged onto an ore deposit),
// the gold counter with its bar, the versus header along the top, and
// under it the bot's buffs (icons below its side, a label as each is granted).
//
// Build it once the scene's GameState is published, and with the player's
// faction (it becomes UiFaction when that is empty): the buttons subscribe to
// the match and the gold as they are made, and stay blocked until GameStarted.
class BattleHud {
 public:
  static constexpr int kCardsPerRow = 8;
  static constexpr int kSortingOrder = 10;
  static constexpr engine::Vec2 kCardSize{150.f, 190.f};
  static constexpr float kCardSpacing = 14.f;
  // The mine card: bottom left, above the gold counter (anchored position of its centre).
  static constexpr engine::Vec2 kMineCardPosition{30.f + kCardSize.x * 0.5f, 138.f + kCardSize.y * 0.5f};

  struct Parts {
    engine::GameObject* root = nullptr;
    engine::GameObject* raised = nullptr;  // the controls above the card bar, lifted over its extra rows
    std::vector<UiUnitCardButton*> cards;  // in deck order
    BattlePlayerCards* bar = nullptr;
    UiGoldUpdated* gold = nullptr;
    UiVersusLabel* versus = nullptr;  // reads the sides when it first runs
    UiUnitCardButton* mineCard = nullptr;  // when the faction has a mine card
    UiEffectsRelay* effects = nullptr;  // the bot's buffs as icons and labels
  };

  static Parts Build(engine::Scene& scene, Faction& faction);
  // The faction's mine card, dragged onto a deposit to build a mine; none without a mine card.
  static UIMineMovingSpawnVisualization* AddMineCard(Parts& parts, Faction& faction);
  // The hero's card at the bar's right end, and the stick (bottom left) and
  // attack button (bottom right) that show while the player's hero lives.
  static UiHeroControls& AddHeroControls(Parts& parts);
  // Where card `index` of `count` sits on the 1920 x 1080 reference screen, as
  // the anchored position of a card at the bottom centre of the screen.
  static engine::Vec2 CardPosition(int index, int count);
};

}  // namespace game
