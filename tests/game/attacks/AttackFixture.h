/*
 * Provides the battlefield and the units that the attack tests share. AttackTest adds physics and
 * navigation, lays a ground plane, sets the parameters of the unit kind "Tester" and prepares
 * three factions. A test then calls Spawn for units, Arm or ArmWith to give one an attack,
 * SetTarget and Attack, and steps time; Ready is needed before a physics query that must see fresh
 * moves. TestUnit gives direct access to a unit's parts, while RecordingMover and HealthLog keep
 * what happened to it for later checks.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/IMoverComponent.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/support/UnitFixture.h"

namespace attack_tests {

// These are layer numbers, not masks; they go through LayerBit wherever a mask is wanted.
constexpr int kRedLayer = 20;
constexpr int kBlueLayer = 21;
constexpr int kGreenLayer = 22;
constexpr float kShellsPointHeight = 1.2f;

// The numbers every test unit kind "Tester" reads.
constexpr float kBaseDamage = 10.f;
constexpr float kUpgradeDamagePercent = 0.1f;
constexpr float kAttackRange = 2.f;
constexpr float kAttackInterval = 1.5f;
constexpr float kViewRange = 12.f;

// A mover that only remembers the pushes it was given.
class RecordingMover : public engine::Component, public game::IMoverComponent {
 public:
  // One Push call with its arguments, kept in the order of arrival.
  struct Shove {
    engine::Vec3 speed;
    float duration;
  };
  // The getters return constants and the setters drop their argument, so nothing a unit does can
  // change these values during a test.
  float MoveSpeed() const override { return 1.f; }
  void SetMoveSpeed(float) override {}
  float RotationSpeed() const override { return 1.f; }
  void SetRotationSpeed(float) override {}
  float ColliderRadius() const override { return 0.5f; }
  void SetColliderRadius(float) override {}
  float ColliderHeight() const override { return 2.f; }
  void SetColliderHeight(float) override {}
  void Push(engine::Vec3 speed, float duration) override { pushes.push_back({speed, duration}); }

  std::vector<Shove> pushes;
};

// None leaves the unit without a mover, Recording only notes pushes, and Real adds the game's
// Mover with the path and avoidance agents on the body.
enum class MoverKind { None, Recording, Real };

// Meant for designated initialisers such as {.health = 95.f}; whatever is left out keeps the
// default below.
struct UnitOptions {
  float maxHealth = 100.f;
  float health = -1.f;  // below 0: full
  float yaw = 0.f;      // the model's facing, degrees about the vertical (0 = +z)
  MoverKind mover = MoverKind::Recording;
  float pushingResistance = 0.f;
  bool shellsPoint = true;
  int layer = -1;  // below 0: the faction's layer
};

// One test unit laid out as unit templates are: a root, the unit object (unit,
// health, collider on its faction's layer), its "Brain" (behaviour, mover,
// attack), its "Model" (facing; "Shells Target" child) and its "Follow" anchor.
struct TestUnit {
  // Plain pointers into the scene that own nothing: copying a TestUnit copies the handles, not the
  // unit.
  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* brain = nullptr;
  game::Unit* unit = nullptr;
  game::UnitHealth* health = nullptr;
  game::Behaviour* behaviour = nullptr;
  // Null unless the unit was spawned with MoverKind::Recording; mover below is likewise set only
  // for MoverKind::Real.
  RecordingMover* recorder = nullptr;
  game::Mover* mover = nullptr;
  engine::Transform* model = nullptr;
  // Null when the options turned the shells point off.
  engine::Transform* shellsPoint = nullptr;
  game::UnitFollowTransformHandler* follow = nullptr;

  engine::Vec3 Position() const { return unit->UnitTransform().Position(); }
  // Moves the unit's own transform and leaves the root where Spawn put it.
  void MoveTo(engine::Vec3 p) const { unit->UnitTransform().SetPosition(p); }
  float Health() const { return health->CurrentHealth(); }
  // Measured from the maximum, not from the health at spawn: a unit spawned with 50 of 100 already
  // reports 50 lost.
  float Lost() const { return health->MaxHP() - health->CurrentHealth(); }
  // Deals one point more than is left, so rounding cannot leave a sliver of health, and names no
  // attacker.
  void Kill() const { health->ApplyDamage(health->CurrentHealth() + 1.f, nullptr); }
};

// What a unit's health announced.
struct HealthLog {
  std::vector<game::Unit*> damagedBy;
  std::vector<float> changes;
  // Declared after the vectors because members are initialised in this order: both lists exist
  // before a handler can write to them.
  engine::EventConnection damage;
  engine::EventConnection change;

  // The handlers capture this, so the log must stay where it was built; a copy would still have
  // its events written into the original.
  explicit HealthLog(game::UnitHealth& health)
      : damage(health.OnDamageApplied.Connect([this](game::Unit* from) { damagedBy.push_back(from); })),
        change(health.OnHealthChanged.Connect([this](float value) { changes.push_back(value); })) {}
};

// A field with physics and navigation and three factions: red (ID 0) is the
// enemy of blue (ID 1) and green (ID 2); blue and green are allies.
class AttackTest : public game_tests::GameTest {
 protected:
  // Both systems are added before the constructor body runs, so the ground and its NavSurface are
  // created in an engine that already has physics and navigation.
  AttackTest() : physics(engine.AddSystem<engine::PhysicsWorld>()), nav(engine.AddSystem<engine::NavWorld>()) {
    engine::GameObject& ground = Create("Main Plane");
    ground.SetLayer(13);
    ground.AddComponent<engine::NavSurface>(engine::Vec2{80.f, 80.f});
    game::GameSettings& settings = game::SettingsLoader::GetSettings();
    settings.Global.MainPlane = ground.GetTransform();
    // The "Tester" prefix must match the key that Spawn gives to the unit and its card, or the
    // units would not find these numbers.
    SetParameters({{"Tester_damage", kBaseDamage},
                   {"Tester_attackRange", kAttackRange},
                   {"Tester_attackDuration", kAttackInterval},
                   {"Tester_viewRange", kViewRange},
                   {"Tester_movSpeed", 4.f},
                   {"UnitUpgradeDamage_percent", kUpgradeDamagePercent},
                   {"UnitUpgradeHealth_percent", 0.1f},
                   {"CardUpgrade_Max", 10.f}});
    SetUpFaction(red, 0, kRedLayer, engine::LayerBit(kBlueLayer) | engine::LayerBit(kGreenLayer));
    SetUpFaction(blue, 1, kBlueLayer, engine::LayerBit(kRedLayer));
    SetUpFaction(green, 2, kGreenLayer, engine::LayerBit(kRedLayer));
    // Listed in ID order, so a faction's index equals its ID.
    settings.Factions = {engine::Ref<game::Faction>(red), engine::Ref<game::Faction>(blue),
                         engine::Ref<game::Faction>(green)};
  }

  static void SetUpFaction(game::Faction& faction, int id, int layer, engine::LayerMask enemies) {
    faction.ID = id;
    // Faction masks are stored as bits, while a game object takes a layer number; LayerOf supplies
    // that number from the ID.
    faction.Layer = engine::LayerBit(layer);
    // Holds the faction's own layer alone. Blue and green do not fight because neither has the
    // other in its enemy mask.
    faction.AlliesLayers = engine::LayerBit(layer);
    faction.EnemiesLayers = enemies;
  }

  static int LayerOf(const game::Faction& faction) {
    // Any ID other than 0 or 1 maps to the green layer, so a fourth faction would need a case of
    // its own here.
    return faction.ID == 0 ? kRedLayer : (faction.ID == 1 ? kBlueLayer : kGreenLayer);
  }

  // Builds a complete unit and registers it with its faction, but adds no attack and does not
  // initialise the behaviour; Arm or ArmWith does both. The order matters: agents before the
  // mover, the unit and behaviour linked to each other, and the mover initialised once the parts
  // it is given exist.
  TestUnit Spawn(game::Faction& faction, engine::Vec3 at, const UnitOptions& options = {}) {
    TestUnit u;
    u.root = &Create("Tester Root");
    u.root->GetTransform().SetPosition(at);
    const testing_support::HandBuiltUnit parts =
        testing_support::BuildUnitByHand(*u.root, {.key = "Tester",
                                                   .layer = options.layer >= 0 ? options.layer : LayerOf(faction),
                                                   .faction = &faction,
                                                   .maxHealth = options.maxHealth,
                                                   .health = options.health,
                                                   .pushingResistance = options.pushingResistance});
    u.body = parts.body;
    u.unit = parts.unit;
    u.health = parts.health;
    u.model = parts.model;
    u.follow = parts.follow;
    u.brain = parts.brain;
    auto card = std::make_shared<game::UnitCard>();
    card->unitNameKey = "Tester";
    // Level 0 means no upgrade bonus, so tests can expect a hit to cost exactly kBaseDamage.
    card->level = 0;
    u.unit->SetCardReference(card);
    // Turns only the model: facing is a matter of the model here, and the body keeps its rotation.
    u.model->SetLocalRotation(engine::Quat::Euler(0.f, options.yaw, 0.f));
    if (options.mover == MoverKind::Real) {
      // The agents sit on the body, whose transform they move, while the mover itself goes on the
      // brain.
      u.body->AddComponent<engine::PathAgent>();
      u.body->AddComponent<engine::AvoidanceAgent>();
    }
    if (options.mover == MoverKind::Recording) u.recorder = &u.brain->AddComponent<RecordingMover>();
    if (options.mover == MoverKind::Real) u.mover = &u.brain->AddComponent<game::Mover>();
    u.behaviour = &u.brain->AddComponent<game::Behaviour>();
    // The link runs both ways, and both sides have to be set by hand because no unit template does
    // it here.
    u.behaviour->unit = *u.unit;
    u.unit->behaviour = *u.behaviour;
    if (options.shellsPoint) {
      // A child of the model, so the aiming point moves and turns with it.
      engine::GameObject& point = engine::GameObject::Create("Shells Target", u.model);
      point.GetTransform().SetLocalPosition({0.f, kShellsPointHeight, 0.f});
      u.shellsPoint = &point.GetTransform();
      u.behaviour->applyShellsPoint = *u.shellsPoint;
    }
    if (u.mover) u.mover->Initialize(*u.unit, *u.model);
    faction.AddUnit(*u.unit);
    return u;
  }

  // Adds the attack to the unit's brain and initialises it as the behaviour does.
  template <class Attack>
  Attack& Arm(TestUnit& u) {
    // Fields that a test sets on the returned attack are set after Initialize has run. When
    // Initialize must already see them, add the attack by hand and use ArmWith.
    Attack& attack = u.brain->AddComponent<Attack>();
    u.behaviour->Initialize();
    attack.Initialize(*u.unit, game::SettingsLoader::GetSettings());
    return attack;
  }
  // For an attack that is already on the brain and configured; it runs the same two steps in the
  // same order as Arm, behaviour first.
  game::BaseAttack& ArmWith(TestUnit& u, game::BaseAttack& attack) {
    u.behaviour->Initialize();
    attack.Initialize(*u.unit, game::SettingsLoader::GetSettings());
    return attack;
  }

  // Steps frame by frame until `done` holds; false when it never did within `seconds`.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // final call after the loop catches a condition that came true in the last step.
    for (float t = 0.f; t < seconds; t += kFrame) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Lets physics see every move made since the last query.
  void Ready() { physics.SyncTransforms(); }

  static std::size_t BinCount() { return game::AttackSupport::Bin().ChildCount(); }

  // The references are bound in the constructor's initialiser list, and the factions declared
  // after them are built next, ready for the constructor body to fill in.
  engine::PhysicsWorld& physics;
  engine::NavWorld& nav;
  game::Faction red;
  game::Faction blue;
  game::Faction green;
};

}  // namespace attack_tests
