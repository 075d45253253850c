#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class Faction;

// The last piece of a battle map: once the setup has published the factions
// (every other object of the scene has woken), it builds the player's battle
// interface, lets taps on the field move the player's flag, and has the
// miner toggle's channels order the player's miners.
class BattleSceneStarter : public engine::Component {
 public:
  void Start() override;

 private:
  void ListenToMinerToggle(Faction& player);

  std::vector<engine::EventConnection> m_minerOrders;
};

}  // namespace game
