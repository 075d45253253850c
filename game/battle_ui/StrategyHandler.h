#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/core/GameEventChannels.h"

namespace game {

// The scene's receiver of the strategy channels: moves the player's formation
// anchor to the battle position or the defence position (world). In a battle
// the anchor is the player faction's DefenceAnchor, the line its army falls
// back to. Starts at the battle position.
class StrategyHandler : public engine::Component {
 public:
  engine::Ref<engine::Transform> playerUnitFormation;  // the anchor that moves
  engine::Vec3 battlePos;
  engine::Vec3 defencePos;

  void OnBattleStrategy();
  void OnDefenceStrategy();
  // Hooks the two handlers to the scene's listeners of the battle and defence channels.
  void Listen(VoidListener& battleListener, VoidListener& defenceListener);

  void Start() override;

 private:
  void MoveAnchor(engine::Vec3 position);

  engine::EventConnection m_battle;
  engine::EventConnection m_defence;
};

}  // namespace game
