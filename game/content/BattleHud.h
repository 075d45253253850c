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

// The player's battle interface on a screen canvas at the 1920 x 1080
// reference: the card bar along the bottom (BattlePlayerCards: one button per
// card of the chosen deck, else the faction's, up to the mine card, eight to a
// row, rows stacked upwards; a click is a quick summon into the active spawn
// zone), the gold counter with its bar, the versus header along the top, and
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

  struct Parts {
    engine::GameObject* root = nullptr;
    std::vector<UiUnitCardButton*> cards;  // in deck order
    BattlePlayerCards* bar = nullptr;
    UiGoldUpdated* gold = nullptr;
    UiVersusLabel* versus = nullptr;  // reads the sides when it first runs
    UiEffectsRelay* effects = nullptr;  // the bot's buffs as icons and labels
  };

  static Parts Build(engine::Scene& scene, Faction& faction);
  // The hero's card at the bar's right end, and the stick (bottom left) and
  // attack button (bottom right) that show while the player's hero lives.
  static UiHeroControls& AddHeroControls(Parts& parts);
  // Where card `index` of `count` sits, as the anchored position of a card at
  // the bottom centre of the screen.
  static engine::Vec2 CardPosition(int index, int count);
};

}  // namespace game
