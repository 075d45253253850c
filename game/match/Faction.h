#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerMap.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"
#include "game/core/FactionColors.h"
#include "game/core/UnitCard.h"
#include "game/match/FactionFormation.h"
#include "game/match/FactionTargetPointSetter.h"
#include "game/match/FactionUnit.h"
#include "game/match/GoldSource.h"
#include "game/match/SpawnZoneSettings.h"

namespace game {

using LayerMask = std::uint32_t;

// One side of a battle: its deck, gold, living units, main building, layers and
// the switches that hold its units in place. Owned by its scene's setup and
// published in GameSettings::Factions, where its index is its ID (0 = the player).
class Faction : public engine::RefTarget {
 public:
  Faction() = default;
  Faction(const Faction&) = delete;
  Faction& operator=(const Faction&) = delete;

  int Level = 0;                                                    // player level (0-based); the king's card takes it
  static constexpr const char* DefaultNickName = "Commander#4127";  // the player's, also shown in the menu
  std::string NickName = DefaultNickName;
  LayerMask Layer = 0;          // the faction's own layer, one bit
  LayerMask EnemiesLayers = 0;  // target search, area damage
  LayerMask AlliesLayers = 0;   // healers' targets
  FactionColor factionColor = FactionColor::White;
  engine::Event<int> GoldChanged;        // the new amount, on every set
  float coolDownSpeed = 1.f;             // card cooldowns are divided by it
  float GoldRegenerationDuration = 1.f;  // seconds between gold ticks
  int GoldRegenerationAmount = 1;        // gold per tick
  int MineTickIncome = 1;
  int MineTickDuration = 2;
  int StartGold = 100;
  int GoldEarned = 0;     // what the bank took in this battle, after the cap (a statistic)
  GoldLedger goldLedger;  // the same by source, with spending and the cap's losses
  // Gold that landed at a place on the field (a mine, a delivery, a bounty): the amount after the cap.
  engine::Event<int, engine::Vec3> GoldGainedAt;
  float FormationFieldSize_x = 10.f;
  float GapBetweenUnits_z = 1.f;
  float ControllerMoveSpeed = 6.5f;
  float ControllerRotationSpeed = 0.2f;
  std::vector<UnitCardPtr> deck;
  UnitCardPtr mineCard;
  int CountOfDiggers = 0;  // living miners
  int MinersSummoned = 0;  // miner lives begun this battle (a statistic)
  int MinesStarted = 0;    // mines begun this battle, fallen ones too (a statistic; MineCount is the standing ones)
  bool demonstrationMode = false;
  engine::Event<> UnitSpawned;          // a summon begins, before the unit exists
  engine::Event<Faction&> FactionDied;  // this faction lost
  engine::Event<Faction&> FactionWin;   // this faction won
  std::vector<int> AlliesFactionsID;
  SpawnZoneSettings spawnZoneSettings;
  // The side's own draws (which attack its units swing): with one shared
  // stream, whichever side updated first in a frame took the next numbers.
  engine::RandomStream randomStream;
  // Seeds randomStream from the engine's shared generator, so one seed still
  // gives the whole battle. Called once per side at set-up, in ID order.
  void SeedRandomStream();

  // Run time.
  engine::Ref<engine::Transform> EnemyMainBuilding;
  LayerMask TargetEnemyLayer = 0;
  int ID = 0;
  engine::Ref<engine::Transform> ControllerRoot;  // parent of the formation and rally point
  engine::Ref<engine::Transform> UnitSpawnPoint;
  bool CanAttackEnemies = true;
  bool StayAtIdle = true;
  bool StayAtIdleAfterSpawn = true;
  engine::Ref<FactionFormation> Formation;
  engine::Ref<FactionTargetPointSetter> TargetPointSetter;
  engine::Ref<FactionUnit> MainBuilding;

  int CurrentGold() const { return m_currentGold; }
  // Stores the amount (no clamping) and raises GoldChanged, even when it is unchanged.
  void SetCurrentGold(int gold);

  static float DefaultGoldRegenerationDuration();  // "ManaRegenDuration_DefaultPreset"
  static int DefaultGoldRegenerationAmount();      // "ManaRegenAmount_DefaultPreset", truncated

  // The registry of living units, keyed by each unit's transform. A duplicate
  // add or the removal of an unknown unit is logged and ignored.
  void AddUnit(FactionUnit& unit);
  void RemoveUnit(FactionUnit& unit);
  FactionUnit* GetUnitByTransform(const engine::Transform& transform) const;
  // Every registered unit, the main building included.
  int CombatUnitsCount() const;
  // Calls `action` once for every unit registered when the walk began and still
  // registered when its turn comes; the action may add or remove units.
  void ForEachUnit(const std::function<void(FactionUnit&)>& action);

  void SetStayAtIdle(bool value);
  void RaiseFactionWin() { FactionWin.Raise(*this); }
  void RaiseFactionLose() { FactionDied.Raise(*this); }

  int MineCount() const { return m_mineCount; }
  void AddMine() {
    ++m_mineCount;
    ++MinesStarted;
  }
  // Never below 0: an extra removal logs an error.
  void RemoveMine();

  // The player's orders: the controller root moves to the enemy main building
  // (its first position is kept for the way back) and every unit is told.
  void SetAttackStrategy();
  void SetDefenceStrategy();
  engine::Vec3 CachedRootPosition() const { return m_cachedRootPosition; }
  // The last order was defence. Units then hold at DefenceAnchor's depth.
  bool IsDefending() const { return m_defending; }
  // Orders that changed the mode; units advance until the first defence (a statistic).
  int StrategySwitches() const { return m_strategySwitches; }

  // Where the army falls back to while defending; without one troopers ignore the order.
  engine::Ref<engine::Transform> DefenceAnchor;

 private:
  struct RegisteredUnit {
    engine::Ref<engine::Transform> transform;
    engine::Ref<FactionUnit> unit;
  };
  struct IndexedUnit {
    RegisteredUnit entry;
    std::size_t index = 0;  // in m_units
  };
  // Registered and not yet destroyed.
  static bool IsLive(const RegisteredUnit& entry) { return entry.transform && entry.unit; }
  // Removed and destroyed units leave empty entries behind; they are swept
  // out once the list has doubled since the last sweep, so adding and
  // removing stay constant time however large the army.
  void DropDestroyedEntriesWhenGrown();
  void DropDestroyedEntries();
  // Registered and live, in constant time.
  bool IsRegistered(const engine::Transform& transform) const;

  std::vector<RegisteredUnit> m_units;  // in registration order
  std::size_t m_sizeAfterSweep = 0;
  // The same units by transform: lookups are made for every target candidate,
  // so a walk of the list would make large battles quadratic. An entry is
  // trusted only while its unit lives and still owns that transform.
  engine::PointerMap<const engine::Transform*, IndexedUnit> m_byTransform;
  int m_currentGold = 0;
  engine::Vec3 m_cachedRootPosition{};
  int m_mineCount = 0;
  bool m_defending = false;
  int m_strategySwitches = 0;
};

}  // namespace game
