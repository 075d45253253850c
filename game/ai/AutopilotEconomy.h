#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"

namespace game {

class Faction;
class OreDeposit;

// For the simulator's autopilot: a plain rule for investing in gold. Once a
// second of battle, it builds a mine on a free deposit of its side when it
// can pay for one, else summons a miner while the standing mines have more
// working places than the side has miners.
class AutopilotEconomy : public engine::Component {
 public:
  engine::Ref<Faction> faction;
  UnitCardPtr mineCard;
  UnitCardPtr minerCard;
  int maxMines = 2;
  int minersPerMine = 2;  // a mine's working places
  float decisionPeriod = 1.f;

  // The side's deck card with that key word, or null.
  static UnitCardPtr FindInDeck(const Faction& faction, const std::string& key);
  // Any card of the game with that key word (the mine card is in no deck), or null.
  static UnitCardPtr FindCard(const std::string& key);

  void Start() override;

 private:
  engine::Routine Decide();
  bool TryBuildMine(Faction& side);
  bool TrySummonMiner(Faction& side);
  engine::Routine RaiseMine(engine::Ref<Faction> side, engine::Vec3 at);

  int m_minesRaised = 0;  // mines whose units stand or are on the way
};

}  // namespace game
