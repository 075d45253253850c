/*
 * Test doubles that note what a faction does to them. Units keep their own list of orders, while
 * the formation and the target setter append to a log supplied by the test, which may be the same
 * one for both.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/match/Faction.h"
#include "game/match/FactionFormation.h"
#include "game/match/FactionTargetPointSetter.h"
#include "game/match/FactionUnit.h"

namespace match_tests {

// A unit that records the orders it receives.
struct RecordingUnit : game::FactionUnit {
  void OnStrategyAttack() override { orders.push_back("attack"); }
  void OnDefenceAttack() override { orders.push_back("defend"); }
  std::vector<std::string> orders;
};

// Records what joins and leaves, in order, in one shared log.
struct RecordingFormation : game::FactionFormation {
  void AddUnit(game::FactionUnit& unit) override { log->push_back("formation+" + unit.Name()); }
  void RemoveUnit(game::FactionUnit& unit) override { log->push_back("formation-" + unit.Name()); }
  // Not owned. It has to be set before the faction adds or removes a unit, as both methods write
  // through it.
  std::vector<std::string>* log = nullptr;
};

struct RecordingTargetPointSetter : game::FactionTargetPointSetter {
  void SetUnitTargetPoint(game::FactionUnit& unit) override { log->push_back("target " + unit.Name()); }
  std::vector<std::string>* log = nullptr;
};

// The reference is good until the unit's game object is destroyed.
inline RecordingUnit& SpawnUnit(const std::string& name) {
  return engine::GameObject::Create(name).AddComponent<RecordingUnit>();
}

}  // namespace match_tests
