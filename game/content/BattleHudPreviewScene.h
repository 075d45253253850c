#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Faction;
class GameState;
class UiUnitCardButton;

// "BattleHudPreview": a look at the battle interface without a whole battle.
// A field seen from the side, the player's start zone with its lanes marked,
// the card bar of a nine-card deck (two rows), the gold counter at 9 gold.
// Once the match starts the flag goes on the far lane and the first card is
// tapped: the unit stands in that lane and its card cools down, and the two
// cards dearer than the gold left are dimmed; a lucky buff shows its icon and label.
class BattleHudPreviewScene : public engine::Component {
 public:
  static constexpr const char* Name = "BattleHudPreview";
  static constexpr int kStartGold = 9;

  BattleHudPreviewScene();
  ~BattleHudPreviewScene() override;

  void Start() override;

 private:
  void MakePlayer();
  engine::Routine PlayOneCard();

  std::unique_ptr<Faction> m_player;
  std::unique_ptr<GameState> m_state;
  engine::Ref<UiUnitCardButton> m_firstCard;
};

void RegisterBattleHudPreviewScene();

}  // namespace game
