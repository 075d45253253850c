/*
 * Sets up a small battlefield for movement tests and builds units on it by hand. The constructor
 * adds physics and navigation to the engine, lays the ground, fills in the movement speeds and
 * makes red and blue enemies. A test then places walls and units, calls Ready so that navigation
 * and physics know about them, and steps the engine. Spawn returns a TestUnit with direct pointers
 * to the parts, so tests need not search the object tree.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/Behaviour.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/support/UnitFixture.h"

namespace movement_tests {

// Layer numbers, not masks; LayerBit turns them into bits where a mask is needed. The first two
// count as obstacles for navigation.
constexpr int kObstacles = 9;
constexpr int kObstaclesIgnoreRaycast = 16;
constexpr int kRedLayer = 20;
constexpr int kBlueLayer = 21;
constexpr float kStandHeight = 0.05f;  // the plane is at 0

// The parts of one test unit, laid out as unit templates are: a root, the unit
// object (unit, health, collider, path agent, avoidance), its "Brain" child
// (mover and a plain behaviour) and its "Model" child.
struct TestUnit {
  engine::GameObject* root = nullptr;
  game::Unit* unit = nullptr;
  game::UnitHealth* health = nullptr;
  engine::CharacterCollider* collider = nullptr;
  // This pointer and those to the avoidance agent, mover and behaviour stay null when the unit is
  // spawned without a mover.
  engine::PathAgent* agent = nullptr;
  engine::AvoidanceAgent* avoidance = nullptr;
  game::Mover* mover = nullptr;
  game::Behaviour* behaviour = nullptr;
  engine::Transform* model = nullptr;

  // The position of the unit object. The root above it is merely placed at the spawn point, so it
  // does not tell where the unit has walked.
  engine::Vec3 Position() const { return unit->GetTransform().Position(); }
  // One point more than the health left, so rounding cannot leave the unit alive.
  void Kill() const { health->ApplyDamage(health->CurrentHealth() + 1.f, nullptr); }
};

struct UnitOptions {
  // Also the prefix of the unit's parameters: "Tester" takes its speed from "Tester_movSpeed". A
  // new key used with a mover needs its own entry in the fixture's constructor.
  std::string key = "Tester";
  float maxHealth = 10.f;
  float health = -1.f;  // below 0: full
  float radius = 0.5f;
  float pushingResistance = 0.f;
  bool withMover = true;  // false: a building-like target without a mover
  bool registered = true;
};

// A battlefield: physics, navigation over a 60 x 60 plane at height 0 (the
// main plane), and two hostile factions, red (ID 0) and blue (ID 1).
class MovementTest : public game_tests::GameTest {
 protected:
  MovementTest()
      : physics(engine.AddSystem<engine::PhysicsWorld>()), nav(engine.AddSystem<engine::NavWorld>(NavSettings())) {
    engine::GameObject& ground = Create("Main Plane");
    ground.SetLayer(13);
    ground.AddComponent<engine::NavSurface>(engine::Vec2{60.f, 60.f});
    game::GameSettings& settings = game::SettingsLoader::GetSettings();
    // Set before any unit is spawned, because a mover stands its unit on the main plane when it is
    // initialized.
    settings.Global.MainPlane = ground.GetTransform();
    SetParameters(
        {{"Tester_movSpeed", 4.f}, {"Archer_movSpeed", 4.f}, {"Swordsman_movSpeed", 4.f}, {"Healer_movSpeed", 4.f}});
    SetUpFaction(red, 0, kRedLayer, kBlueLayer);
    SetUpFaction(blue, 1, kBlueLayer, kRedLayer);
    // Listed in the order of their IDs, so red is at index 0 and blue at index 1.
    settings.Factions = {engine::Ref<game::Faction>(red), engine::Ref<game::Faction>(blue)};
  }

  // Static because the constructor's initializer list calls it while the fixture is still being
  // built.
  static engine::NavWorld::Settings NavSettings() {
    engine::NavWorld::Settings s;
    s.obstacleLayers = engine::LayerBit(kObstacles) | engine::LayerBit(kObstaclesIgnoreRaycast);
    return s;
  }

  // A faction starts out with its own layer as its sole ally. Alliances between factions are set
  // up by the test, through AlliesFactionsID.
  static void SetUpFaction(game::Faction& faction, int id, int layer, int enemyLayer) {
    faction.ID = id;
    faction.Layer = engine::LayerBit(layer);
    faction.AlliesLayers = engine::LayerBit(layer);
    faction.EnemiesLayers = engine::LayerBit(enemyLayer);
  }

  // The position is the centre of the box, so a wall 2 high needs y = 1 to stand on the ground.
  engine::GameObject& Wall(engine::Vec3 center, engine::Vec3 size, int layer = kObstacles, bool trigger = false) {
    engine::GameObject& wall = Create("Wall");
    wall.SetLayer(layer);
    wall.GetTransform().SetPosition(center);
    wall.AddComponent<engine::BoxCollider>(size).SetTrigger(trigger);
    return wall;
  }

  // Builds the body first, then adds the moving parts if asked for, and registers the unit with
  // its faction last, when it is complete. The height in the given position does not last: either
  // the mover or the branch without one brings the unit to standing height.
  TestUnit Spawn(game::Faction& faction, engine::Vec3 at, const UnitOptions& options = {}) {
    TestUnit u;
    u.root = &Create(options.key + " Root");
    u.root->GetTransform().SetPosition(at);
    const testing_support::HandBuiltUnit parts =
        testing_support::BuildUnitByHand(*u.root, {.key = options.key,
                                                   .layer = faction.ID == 0 ? kRedLayer : kBlueLayer,
                                                   .faction = &faction,
                                                   .maxHealth = options.maxHealth,
                                                   .health = options.health,
                                                   .pushingResistance = options.pushingResistance,
                                                   .colliderRadius = options.radius,
                                                   .follow = false});
    engine::GameObject& body = *parts.body;
    u.unit = parts.unit;
    u.health = parts.health;
    u.collider = parts.collider;
    u.model = parts.model;
    if (options.withMover) {
      u.agent = &body.AddComponent<engine::PathAgent>();
      u.agent->SetRadius(options.radius);
      u.avoidance = &body.AddComponent<engine::AvoidanceAgent>();
      engine::GameObject& brain = *parts.brain;
      u.mover = &brain.AddComponent<game::Mover>();
      u.behaviour = &brain.AddComponent<game::Behaviour>();
      // Unit and behaviour must point at each other before Initialize runs on the behaviour and
      // then on the mover.
      u.behaviour->unit = *u.unit;
      u.unit->behaviour = *u.behaviour;
      u.behaviour->Initialize();
      u.mover->Initialize(*u.unit, *u.model);
    } else {
      // No mover will correct the height here, so it is set by hand, keeping x and z.
      const engine::Vec3 p = body.GetTransform().Position();
      body.GetTransform().SetPosition({p.x, kStandHeight, p.z});
    }
    if (options.registered) faction.AddUnit(*u.unit);
    return u;
  }

  // Builds the navmesh around the walls placed so far and lets physics see every move.
  void Ready() {
    nav.Rebuild();
    physics.SyncTransforms();
  }

  engine::PhysicsWorld& physics;
  engine::NavWorld& nav;
  game::Faction red;
  game::Faction blue;
};

}  // namespace movement_tests
