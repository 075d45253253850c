#pragma once
#include "engine/core/Component.h"

namespace game {

// The last piece of a battle map: once the setup has published the factions
// (every other object of the scene has woken), it builds the player's battle
// interface and lets taps on the field move the player's flag.
class BattleSceneStarter : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
