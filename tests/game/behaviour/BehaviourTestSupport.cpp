/*
 * Builds a small battlefield for behaviour tests: physics, navigation over a ground surface, two
 * opposing factions and units assembled from a recipe. Spawn places a root, BuildUnit adds and
 * wires the components, Parts collects pointers to them, and Initialize hands the unit its faction
 * and card; each stage relies on the one before. The attack component records its hits and chooses
 * between the game's detectors and a plain search through a faction's units. Settings, unit
 * references and card data are global, so they are reset both before and after a test.
 */
#include "tests/game/behaviour/BehaviourTestSupport.h"

#include <algorithm>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/NavSurface.h"
#include "game/content/UnitAnimations.h"
#include "game/core/CsvDownloader.h"
#include "game/core/SettingsLoader.h"
#include "game/core/SimpleFollowTo.h"
#include "game/core/SimpleLookAtCamera.h"
#include "game/core/UnitReferences.h"
#include "game/profile/PlayerCardsData.h"
#include "game/units/ClosestTargetDetector.h"
#include "game/units/LowHPTargetDetector.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitSpriteAnimation.h"
#include "tests/support/UnitFixture.h"

namespace behaviour_tests {
namespace {

engine::NavWorld::Settings FieldSettings() {
  engine::NavWorld::Settings s;
  s.obstacleLayers = engine::LayerBit(9) | engine::LayerBit(16);
  return s;
}

// Returns the first faction whose layer is in the mask, skipping empty entries. If the mask covers
// both sides, the one earlier in the settings wins; if it covers none, the result is null.
game::Faction* TargetedFaction(game::LayerMask whoIsTarget) {
  for (const auto& faction : game::SettingsLoader::GetSettings().Factions) {
    if (faction && (faction->Layer & whoIsTarget)) return faction.Get();
  }
  return nullptr;
}

bool IsAlive(const game::Unit& unit) { return unit.Health() && unit.Health()->IsAlive(); }

}  // namespace

// Scans the targeted faction for the candidate with the lowest key: health share when that faction
// is the owner's own, squared distance otherwise. Of two hurt allies at 0.4 and 0.7, the one at
// 0.4 wins even if it is farther away. The call is counted and the target cleared before any early
// return, so a false result leaves a null target.
bool RegistryDetector::LookForTarget(engine::Transform*& target) {
  ++lookups;
  target = nullptr;
  game::Unit* owner = unitOwner.Get();
  game::Faction* side = owner ? TargetedFaction(whoIsTarget) : nullptr;
  if (!side) return false;
  const engine::Vec3 from = tr->Position();
  const bool allies = side == owner->GetFaction();
  float best = std::numeric_limits<float>::max();
  side->ForEachUnit([&](game::FactionUnit& candidate) {
    auto* unit = dynamic_cast<game::Unit*>(&candidate);
    if (!unit || !IsAlive(*unit)) return;
    const float distance = engine::Vec3::SqrDistance(from, unit->UnitTransform().Position());
    // Both sides are squared, which saves a square root: a radius of 5 compares against 25. A unit
    // exactly on the edge is still in range.
    if (distance > detectionRadius * detectionRadius) return;
    const float key = allies ? unit->Health()->CurrentHPInPercent() : distance;
    // An ally at full health needs no healing and is left out, so a healer among unhurt units
    // finds no target.
    if (allies && key >= 1.f) return;
    // The strict comparison keeps the earlier unit when two keys are equal.
    if (key < best) {
      best = key;
      target = &unit->UnitTransform();
    }
  });
  return target != nullptr;
}

bool RegistryDetector::IsUnitInDetectionRadius(const std::vector<std::string>& unitName, game::Unit*& closestUnit) {
  closestUnit = nullptr;
  game::Unit* owner = unitOwner.Get();
  game::Faction* side = owner ? TargetedFaction(whoIsTarget) : nullptr;
  if (!side) return false;
  const engine::Vec3 from = tr->Position();
  // Starting from the squared radius lets one comparison both limit the range and find the nearest
  // unit. Because it is <=, a unit on the edge counts, and of two equally near units the later one
  // wins, unlike in LookForTarget.
  float best = detectionRadius * detectionRadius;
  side->ForEachUnit([&](game::FactionUnit& candidate) {
    auto* unit = dynamic_cast<game::Unit*>(&candidate);
    if (!unit || !IsAlive(*unit)) return;
    // An empty name list matches no unit, so the search then returns false.
    if (std::find(unitName.begin(), unitName.end(), unit->UnitKeyWord()) == unitName.end()) return;
    const float distance = engine::Vec3::SqrDistance(from, unit->UnitTransform().Position());
    if (distance <= best) {
      best = distance;
      closestUnit = unit;
    }
  });
  return closestUnit != nullptr;
}

// The heals and realDetector flags must be set before this runs. RegistryDetector serves both
// healers and fighters, because it works out from the factions whether it is looking at allies;
// the game's own detectors are separate classes, one for each case.
void RecordingAttack::InitializeDetector() {
  targetType = heals ? game::TargetType::Allies : game::TargetType::Enemies;
  if (!realDetector) {
    SetDetector(std::make_unique<RegistryDetector>(*unit));
  } else if (heals) {
    SetDetector(std::make_unique<game::LowHPTargetDetector>(*unit));
  } else {
    SetDetector(std::make_unique<game::ClosestTargetDetector>(*unit));
  }
}

void RecordingAttack::Attack(float powerPercent) {
  // Recorded before the target is looked up, so an attack that finds no target or no health still
  // counts as a hit.
  hits.push_back(powerPercent);
  game::Unit* target = CurrentTarget();
  game::UnitHealth* health = target ? target->Health() : nullptr;
  if (!health) return;
  if (heals) {
    // Healing ignores powerPercent, while damage scales with it: 10 damage at 0.5 takes off 5.
    health->ApplyHeal(damage);
  } else {
    health->ApplyDamage(damage * powerPercent, Owner());
  }
}

BehaviourWorld::BehaviourWorld()
    : physics(engine.AddSystem<engine::PhysicsWorld>()), nav(engine.AddSystem<engine::NavWorld>(FieldSettings())) {
  game::SettingsLoader::ResetForTests();
  game::UnitReferences::ResetForTests();
  game::PlayerCardsData::ResetForTests();
  // Fetched after the resets, so that the changes below land in the settings this test will use.
  settings = &game::SettingsLoader::GetSettings();
  // The real balance pages.
  Create("Csv loader").AddComponent<game::CsvDownloader>();
  settings->healthContainer.hpBoxTemplate.clear();  // no bars in these tests
  Create("Ground").AddComponent<engine::NavSurface>(engine::Vec2{60.f, 60.f});
  for (int i = 0; i < 2; ++i) {
    auto faction = std::make_unique<game::Faction>();
    faction->ID = i;
    faction->Layer = engine::LayerBit(kFactionLayers[i]);
    faction->AlliesLayers = faction->Layer;
    faction->EnemiesLayers = engine::LayerBit(kFactionLayers[1 - i]);
    // The settings refer to the faction while the factions member owns it. Moving the unique_ptr
    // on the next line does not move the faction itself, so the reference stays good.
    settings->Factions.emplace_back(*faction);
    factions.push_back(std::move(faction));
  }
  gameState = std::make_unique<game::GameState>(game::GameState::States::PreGame, *settings, false);
  settings->gameState = *gameState;
}

// A destructor body runs before the members are destroyed, so the global settings are reset while
// the factions and game state they refer to still exist.
BehaviourWorld::~BehaviourWorld() {
  game::SettingsLoader::ResetForTests();
  game::UnitReferences::ResetForTests();
  game::PlayerCardsData::ResetForTests();
}

// The controller is built on the first call and then shared by all units that use it. Idle and Run
// loop; Death and the attacks play once. The three attack clips have the same length and hit time,
// so timings do not depend on which one is played.
std::shared_ptr<const engine::AnimatorController> BehaviourWorld::TestController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Test unit", engine::HumanoidSkeleton::Shared());
    const int head = engine::JointIndex(engine::HumanoidJoint::Head);
    auto clip = [head](const std::string& name, float length, bool loop) {
      auto made = std::make_shared<engine::AnimationClip>(name, length, loop);
      made->AddKey(head, 0.f, {0.f, 0.92f});
      return made;
    };
    c->AddState("Idle", clip("Test_Idle", 1.f, true));
    c->AddState("Run", clip("Test_Run", 0.6f, true));
    c->AddState("Death", clip("Test_Death", 1.f, false));
    for (const char* name : {"Attack1", "Attack2", "Attack3"}) {
      auto attack = clip(std::string("Test_") + name, kAttackClipLength, false);
      attack->AddEvent("AttackActionEvent", kHitTime);
      c->AddState(name, attack);
    }
    return c;
  }();
  return controller;
}

// Adds all the components first and connects them afterwards, since they refer to one another.
// Faction and card are left to Initialize.
void BehaviourWorld::BuildUnit(engine::GameObject& root, const UnitRecipe& recipe) {
  using engine::GameObject;
  const int layer = kFactionLayers[recipe.faction];
  root.SetLayer(layer);
  GameObject& target = GameObject::Create("Moving target", &root.GetTransform());
  const testing_support::HandBuiltUnit parts =
      testing_support::BuildUnitByHand(root, {.key = recipe.key,
                                              .layer = layer,
                                              .colliderRadius = 0.4f,
                                              .colliderHeight = 1.8f,
                                              .colliderCenter = {0.f, 0.9f, 0.f}});
  GameObject& body = *parts.body;
  game::Unit& unit = *parts.unit;
  body.AddComponent<engine::AvoidanceAgent>();
  auto& agent = body.AddComponent<engine::PathAgent>();
  agent.SetRadius(0.4f);
  GameObject& brain = *parts.brain;
  auto& mover = brain.AddComponent<game::Mover>();
  // Both kinds are held through the base class, so the wiring below is the same for a king.
  game::StateUnitBehaviour& behaviour =
      recipe.king ? brain.AddComponent<KingLikeBehaviour>() : brain.AddComponent<game::StateUnitBehaviour>();
  auto& attack = brain.AddComponent<RecordingAttack>();
  GameObject& model = parts.model->GetGameObject();
  auto& clips = model.AddComponent<engine::Animator>();
  if (recipe.sprite) {
    // Registration comes before the controller is loaded by its path. Side 1 uses the white set
    // and the other side the black one.
    game::RegisterUnitAnimations();
    const std::string side =
        recipe.faction == 1 ? game::UnitAnimations::WhitePath(recipe.key) : game::UnitAnimations::BlackPath(recipe.key);
    clips.SetController(engine::AnimatorControllerRegistry::Load(side));
  } else {
    clips.SetController(TestController());
  }
  game::UnitAnimator& animator =
      recipe.sprite ? model.AddComponent<game::UnitSpriteAnimation>() : model.AddComponent<game::UnitAnimator>();
  if (recipe.sprite) animator.attacks = game::UnitAnimations::AttackStates(recipe.key);
  // With no blend between the test clips, a state change takes effect without a transition period.
  if (!recipe.sprite) animator.transitionDuration = 0.f;
  animator.animator = clips;

  GameObject& follow = parts.follow->GetGameObject();
  game::UnitFollowTransformHandler& handler = *parts.follow;
  follow.AddComponent<game::SimpleFollowTo>();
  GameObject& bar = GameObject::Create("HP Bar", &follow.GetTransform());
  bar.GetTransform().SetLocalPosition({0.f, 2.2f, 0.f});
  bar.AddComponent<game::SimpleLookAtCamera>().SetLock(false, true, false);  // a battle bar turns about y only
  handler.hpBar = bar.GetTransform();

  unit.behaviour = behaviour;
  mover.ai = agent;
  mover.movingTarget = target.GetTransform();
  mover.rotationSpeed = 100.f;  // turning is the mover's business; keep it out of the way
  behaviour.unit = unit;
  behaviour.animator = animator;
  // The recipe may adjust the behaviour's states here, before the unit is initialized.
  if (recipe.states) recipe.states(behaviour.states);
  attack.heals = recipe.heals;
  attack.realDetector = recipe.realDetector;
}

UnitParts BehaviourWorld::Parts(engine::GameObject& root) {
  UnitParts p;
  p.root = &root;
  p.unit = root.GetComponentInChildren<game::Unit>(true);
  p.health = root.GetComponentInChildren<game::UnitHealth>(true);
  p.agent = root.GetComponentInChildren<engine::PathAgent>(true);
  p.mover = root.GetComponentInChildren<game::Mover>(true);
  p.behaviour = root.GetComponentInChildren<game::StateUnitBehaviour>(true);
  p.attack = root.GetComponentInChildren<RecordingAttack>(true);
  p.animator = root.GetComponentInChildren<game::UnitAnimator>(true);
  p.clips = root.GetComponentInChildren<engine::Animator>(true);
  // These two are reached through the unit and the mover, and stay null if their owner was not
  // found.
  p.model = p.unit ? p.unit->Model() : nullptr;
  p.movingTarget = p.mover ? p.mover->MovingTarget() : nullptr;
  return p;
}

// Expects parts with a unit and a moving target, as both are used unchecked. Without a position in
// the recipe the moving target is put where the unit stands, so it starts with no distance to
// cover.
void BehaviourWorld::Initialize(UnitParts& parts, const UnitRecipe& recipe) {
  game::Faction& faction = Side(recipe.faction);
  parts.movingTarget->SetPosition(recipe.movingTarget.value_or(parts.Position()));
  parts.unit->SetFaction(&faction);
  auto card = std::make_shared<game::UnitCard>();
  card->unitNameKey = recipe.key;
  card->level = 0;
  parts.unit->InitializeUnit(card);
  // Joining the faction comes last, so a detector walking its units does not meet one that is only
  // partly set up.
  faction.AddUnit(*parts.unit);
}

UnitParts BehaviourWorld::Spawn(const UnitRecipe& recipe) {
  engine::GameObject& root = Create(recipe.key + " root");
  // Placed before the parts are built and before Initialize reads the unit's position as the
  // default for its moving target.
  root.GetTransform().SetPosition(recipe.position);
  BuildUnit(root, recipe);
  UnitParts parts = Parts(root);
  Initialize(parts, recipe);
  return parts;
}

// Tests the condition before each step and once more after the last, so one that already holds
// costs no step. The added frame makes up for the truncated division: with a frame of 0.25 s, 1 s
// allows 4 + 1 = 5 steps, and 0 s still allows one.
bool BehaviourWorld::StepUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds / kFrame) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

}  // namespace behaviour_tests
