#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameSettings.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/units/BaseAttack.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/TargetDetector.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitHealth.h"
#include "tests/support/TestWorld.h"

namespace behaviour_tests {

// Picks targets from the factions' registries instead of the physics world, so
// a test decides exactly who can be seen: the nearest living enemy in view, or
// for healers the ally (itself included) with the lowest health ratio below 1.
class RegistryDetector : public game::TargetDetector {
 public:
  explicit RegistryDetector(game::Unit& owner) : TargetDetector(owner) {}
  bool LookForTarget(engine::Transform*& target) override;
  bool IsUnitInDetectionRadius(const std::vector<std::string>& unitName, game::Unit*& closestUnit) override;
  int lookups = 0;  // calls of LookForTarget
};

// Melee hits (damage x power) or heals, recording every hit it delivers.
class RecordingAttack : public game::BaseAttack {
 public:
  bool heals = false;
  bool realDetector = false;  // the game's detectors instead of the registry
  std::vector<float> hits;    // power of each hit
  int stagesEntered = 0;

  void InitializeDetector() override;
  void Attack(float powerPercent) override;
  void OnAttackStageEntered() override { ++stagesEntered; }
  RegistryDetector* Registry() const { return dynamic_cast<RegistryDetector*>(Detector()); }
};

// What KingBehaviour tells the sprite animator: a fixed facing.
class KingLikeBehaviour : public game::StateUnitBehaviour {
 public:
  bool IsKing() const override { return true; }
};

struct UnitParts {
  engine::GameObject* root = nullptr;
  game::Unit* unit = nullptr;
  game::UnitHealth* health = nullptr;
  engine::PathAgent* agent = nullptr;
  game::Mover* mover = nullptr;
  game::StateUnitBehaviour* behaviour = nullptr;
  RecordingAttack* attack = nullptr;
  game::UnitAnimator* animator = nullptr;
  engine::Animator* clips = nullptr;
  engine::Transform* model = nullptr;
  engine::Transform* movingTarget = nullptr;

  engine::Vec3 Position() const { return unit->UnitTransform().Position(); }
  game::State* Current() const { return behaviour->CurrentState(); }
  bool InIdle() const { return Current() == &behaviour->States().Idle(); }
  bool InMoving() const { return Current() == &behaviour->States().MovingAndSearchTargets(); }
  bool InApproach() const { return Current() == &behaviour->States().ApproachingTarget(); }
  bool InAttack() const { return Current() == &behaviour->States().Attack(); }
  bool Alive() const { return health->IsAlive(); }
};

// What to spawn, filled in by chained calls: Recipe("Healer").Side(1).At({0, 0, 3}).Heals().
struct UnitRecipe {
  std::string key = "Swordsman";
  int faction = 0;
  engine::Vec3 position{};
  bool heals = false;
  // Authored state prototypes; the plain ones when left alone.
  std::function<void(game::UnitBehaviourStates&)> states;
  // Where the moving target starts; the unit's own position when unset.
  std::optional<engine::Vec3> movingTarget;
  bool sprite = false;
  bool king = false;  // a behaviour that answers IsKing
  bool realDetector = false;

  UnitRecipe& Side(int index) {
    faction = index;
    return *this;
  }
  UnitRecipe& At(engine::Vec3 p) {
    position = p;
    return *this;
  }
  UnitRecipe& Heals() {
    heals = true;
    return *this;
  }
  UnitRecipe& States(std::function<void(game::UnitBehaviourStates&)> authored) {
    states = std::move(authored);
    return *this;
  }
  // Drawn as a sprite (UnitSpriteAnimation on the content's controller for the
  // kind's side) rather than with the test controller.
  UnitRecipe& AsSprite() {
    sprite = true;
    return *this;
  }
  // Finds targets with the game's own detectors (physics queries, line of sight).
  UnitRecipe& RealDetector() {
    realDetector = true;
    return *this;
  }
  UnitRecipe& AsKing() {
    king = true;
    return *this;
  }
  UnitRecipe& Target(engine::Vec3 p) {
    movingTarget = p;
    return *this;
  }
};

inline UnitRecipe Recipe(std::string key = "Swordsman") {
  UnitRecipe recipe;
  recipe.key = std::move(key);
  return recipe;
}

// A field of 60 x 60 with navigation, two factions on their own layers, the
// match state, the real balance table, and units built as the unit templates
// lay them out (root -> unit object -> Brain / Model, moving target under the root).
class BehaviourWorld : public testing_support::TestWorld {
 protected:
  static constexpr int kFactionLayers[2] = {20, 21};
  static constexpr float kAttackClipLength = 0.8f;
  static constexpr float kHitTime = 0.3f;

  BehaviourWorld();
  ~BehaviourWorld() override;

  game::GameSettings& Settings() const { return *settings; }
  game::Faction& Side(int index) { return *factions[static_cast<std::size_t>(index)]; }
  game::GameState& Match() { return *gameState; }
  // Starts the battle (the factions are released).
  void StartMatch() { gameState->RaiseGameStarted(); }

  // Builds, initialises and registers a unit, as the card spawner does.
  UnitParts Spawn(const UnitRecipe& recipe);
  // Builds a unit's hierarchy onto `root`; the parts are found afterwards with Parts().
  void BuildUnit(engine::GameObject& root, const UnitRecipe& recipe);
  static UnitParts Parts(engine::GameObject& root);
  void Initialize(UnitParts& parts, const UnitRecipe& recipe);
  static void Kill(const UnitParts& victim) {
    victim.health->ApplyDamage(victim.health->CurrentHealth() + 1.f, nullptr);
  }

  // Steps until `done` holds or `seconds` pass; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds);

  // Idle, Run, Death loops and Attack1..3 of kAttackClipLength with a full hit at kHitTime.
  static std::shared_ptr<const engine::AnimatorController> TestController();

  engine::PhysicsWorld& physics;
  engine::NavWorld& nav;
  game::GameSettings* settings;
  std::vector<std::unique_ptr<game::Faction>> factions;
  std::unique_ptr<game::GameState> gameState;
};

}  // namespace behaviour_tests
