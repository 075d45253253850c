#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"

namespace game {

class Faction;
class OreDeposit;

// For the simulator's autopilot: a plain rule for investing in gold. Once a
// second of battle, it builds a mine on a free deposit of its side when it
// can pay for one, else summons a miner while its mines (standing or being
// built) have more working places than the side has miners. A fallen mine no
// longer counts.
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
  // Mines it raised that stand or are on the way.
  int MinesRaised() const { return static_cast<int>(m_mineSpots.size()); }

 private:
  engine::Routine Decide();
  bool TryBuildMine(Faction& side);
  bool TrySummonMiner(Faction& side);
  engine::Routine RaiseMine(engine::Ref<Faction> side, engine::Vec3 at);
  void ForgetFallenMine(const Faction& owner, engine::Vec3 at);

  std::vector<engine::Vec3> m_mineSpots;  // where its mines stand or are on the way
  engine::EventConnection m_mineFell;
};

}  // namespace game
