/*
 * Fills a unit template's brain and model with the components that make each kind move, act and
 * animate. Each public adder takes the UnitParts of a template under construction and mostly
 * combines the small helpers: a mover, a sprite animation, a behaviour wired to that animation,
 * then an attack with its numbers. The unit's key word, the path agent and the Animator must be in
 * place first, because the helpers read or look them up as they run. Results live entirely on the
 * parts passed in.
 */
#include "game/content/UnitKindParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/PathAgent.h"
#include "game/content/AttackEffectTemplates.h"
#include "game/content/UnitAnimations.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/content/UnitStatePresets.h"
#include "game/economy/MinePlace.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/units/ArrowsRangeAttack.h"
#include "game/units/FireballRangeAttack.h"
#include "game/units/FirewaveAreaRangeAttack.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/InputHeroMover.h"
#include "game/units/KingBehaviour.h"
#include "game/units/LineRangeAttack.h"
#include "game/units/MainBuildingBehaviour.h"
#include "game/units/MeleeAttack.h"
#include "game/units/MeleeHeroAttack.h"
#include "game/units/MeleeSectorAttack.h"
#include "game/units/MeleeSectorAttackWithPush.h"
#include "game/units/MineBuildingBehaviour.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/units/NeutralUnitBehaviour.h"
#include "game/units/Mover.h"
#include "game/units/ParticleEffect.h"
#include "game/units/RangeAOEAttack.h"
#include "game/units/RangeHeal.h"
#include "game/units/SpriteSideFormer.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/UnitSpriteAnimation.h"

namespace game {
namespace {

// Radians per second: light kinds spin round quickly, the brute slowly.
constexpr float kQuickTurn = 7.f;
constexpr float kNormalTurn = 5.f;
constexpr float kHeavyTurn = 3.f;
constexpr float kLaunchHeight = 1.3f;  // where bows and hands release, above the feet

// Sends the unit's path agent after the "Moving Target" transform. The agent is looked up on the
// unit object, not created, so it has to exist before the adder runs.
Mover& AddMover(UnitParts& parts, float rotationSpeed) {
  auto& mover = parts.brain.AddComponent<Mover>();
  mover.movingTarget = parts.movingTarget.GetTransform();
  mover.ai = parts.unitObject.GetComponent<engine::PathAgent>();
  mover.rotationSpeed = rotationSpeed;
  return mover;
}

// The key word picks the list of attack states, so it must be set on the unit before this call. A
// transition duration of zero leaves no blend time between states.
UnitSpriteAnimation& AddAnimation(UnitParts& parts) {
  auto& animation = parts.model.AddComponent<UnitSpriteAnimation>();
  animation.animator = parts.model.GetComponent<engine::Animator>();
  animation.attacks = UnitAnimations::AttackStates(parts.unit.unitKeyWord);
  animation.transitionDuration = 0.f;
  return animation;
}

// Fills the behaviour's state slots by the unit's key word and points it at the animation. Any
// BehaviourType works here as long as it has `states` and `animator` members that fit; the
// animation has to be added first.
template <class BehaviourType = StateUnitBehaviour>
BehaviourType& AddBehaviour(UnitParts& parts, UnitSpriteAnimation& animation) {
  auto& behaviour = parts.brain.AddComponent<BehaviourType>();
  UnitStatePresets::Assign(parts.unit.unitKeyWord, behaviour.states);
  behaviour.animator = animation;
  return behaviour;
}

// Mover, behaviour and animation; the caller adds the attack.
void AddFighter(UnitParts& parts, float rotationSpeed) {
  AddMover(parts, rotationSpeed);
  AddBehaviour(parts, AddAnimation(parts));
}

// Hangs a new point on the model, so it turns with the figure: 1.3 up and 0.3 forward in the
// model's own space. Each call creates another child, so call it once per template.
engine::Transform& LaunchPoint(UnitParts& parts) {
  engine::GameObject& point = engine::GameObject::Create("Launch Point", &parts.model.GetTransform());
  point.GetTransform().SetLocalPosition({0.f, kLaunchHeight, 0.3f});
  return point.GetTransform();
}

EffectTemplate Effect(std::string_view path) { return engine::Resources::LoadTemplate(path); }

// Shared by the king, swordsman and hunter. The brute sets the same two fields by hand, because
// its attack is a different type.
void AddSector(UnitParts& parts, float angle, float additionalRange) {
  auto& attack = parts.brain.AddComponent<MeleeSectorAttack>();
  attack.attackAngle = angle;
  attack.additionalRange = additionalRange;
}

}  // namespace

void AddKingParts(UnitParts& parts) {
  AddMover(parts, kHeavyTurn);
  UnitSpriteAnimation& animation = AddAnimation(parts);
  animation.isKing = true;  // keeps the fixed facing of its side
  auto& king = AddBehaviour<KingBehaviour>(parts, animation);
  // Looked up, not created: the figure renderer has to be on the model before this adder runs.
  king.kingSprite = parts.model.GetComponent<UnitFigureRenderer>();
  AddSector(parts, 140.f, 0.6f);
}

void AddCastleParts(UnitParts& parts) {
  auto& building = parts.brain.AddComponent<MainBuildingBehaviour>();
  // Miners unload at the gate: in front of the keep, facing the field.
  engine::GameObject& gate = engine::GameObject::Create("Apply Gold Point", &parts.model.GetTransform());
  // The castle's collider radius is 2.0 in the roster, so at unit scale 2.6 puts the point 0.6
  // outside its body, where a miner can reach it.
  gate.GetTransform().SetLocalPosition({0.f, 0.f, 2.6f});
  building.applyGoldPoint = gate.GetTransform();
}

void AddSwordsmanParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  AddSector(parts, 90.f, 0.5f);
}

void AddDogParts(UnitParts& parts) {
  AddFighter(parts, kQuickTurn);
  parts.brain.AddComponent<MeleeAttack>();
}

// The same parts as the dog; the two kinds differ through their key words, which select other
// state presets and attack states.
void AddNinjaParts(UnitParts& parts) {
  AddFighter(parts, kQuickTurn);
  parts.brain.AddComponent<MeleeAttack>();
}

void AddArcherParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<ArrowsRangeAttack>();
  attack.startPosition = LaunchPoint(parts);
  attack.arrowTemplate = Effect(ArrowTemplatePath);
}

void AddJavelineerParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<LineRangeAttack>();
  attack.shellSpeed = 14.f;
  attack.startPosition = LaunchPoint(parts);
  attack.shellTemplate = Effect(ShellTemplatePath);
}

void AddFireMageParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<FireballRangeAttack>();
  attack.fireballSpeedInSec = 9.f;
  attack.FireballTemplate = Effect(FireballTemplatePath);
}

void AddBlastMageParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<RangeAOEAttack>();
  attack.radius = 2.5f;
  attack.damageDelay = 0.33f;
  attack.fxDestroyDelay = 1.5f;
  attack.FXTemplate = Effect(BlastTemplatePath);
}

void AddFlameWeaverParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<FirewaveAreaRangeAttack>();
  attack.damageAreaRadius = 1.6f;
  attack.fxCount = 3;
  attack.delayDamage = 0.2f;
  // Where other casters keep a template, this attack is handed an emitter made while the template
  // is built, from the model's transform.
  attack.firewaveFX = AddFirewaveEmitter(parts.model.GetTransform());
}

void AddHealerParts(UnitParts& parts) {
  AddFighter(parts, kNormalTurn);
  auto& attack = parts.brain.AddComponent<RangeHeal>();
  attack.healFXTemplate = Effect(HealTemplatePath);
  attack.fxDestroyDelay = 1.f;
}

void AddBruteParts(UnitParts& parts) {
  AddFighter(parts, kHeavyTurn);
  // AddSector would add the plain sector attack, so angle and range are set here. Speed and
  // duration belong to the push: 8 held for 0.4 would carry a target 3.2.
  auto& attack = parts.brain.AddComponent<MeleeSectorAttackWithPush>();
  attack.attackAngle = 120.f;
  attack.additionalRange = 0.8f;
  attack.speed = 8.f;
  attack.duration = 0.4f;
}

void AddHunterParts(UnitParts& parts) {
  AddFighter(parts, kQuickTurn);
  AddSector(parts, 60.f, 0.4f);
}

void AddMinerParts(UnitParts& parts) {
  AddMover(parts, kNormalTurn);
  auto& miner = parts.brain.AddComponent<MinerUnitBehaviour>();
  miner.animator = AddAnimation(parts);
}

// Two diggers at a time, at the mine's edge facing the field's middle.
constexpr int kMineWorkingPlaces = 2;
constexpr float kMineWorkPointDistance = 1.7f;

void AddMineParts(UnitParts& parts) {
  auto& mine = parts.brain.AddComponent<MineBuildingBehaviour>();
  // Captures nothing and finds the spawn zone system only when it is called, so building the
  // template does not create one.
  mine.MineDestroyed = [](Faction& faction, engine::Vec3 position) {
    SpawnZoneSystem::GetOrCreate().MineDestroyed(faction, position);
  };
  AddAnimation(parts);  // the fall, and the ruin's return to the pool
  // A child of the unit object rather than the model, so turning the figure does not move the work
  // point.
  engine::GameObject& point = engine::GameObject::Create("Work Point", &parts.unitObject.GetTransform());
  point.GetTransform().SetLocalPosition({kMineWorkPointDistance, 0.f, 0.f});
  point.AddComponent<MinePlace>().slots.assign(kMineWorkingPlaces, true);
}

// InputHeroMover takes the place of the Mover that AddMover would add, so no moving target or path
// agent is wired here, and no state presets are assigned.
void AddHeroParts(UnitParts& parts) {
  auto& hero = parts.brain.AddComponent<HeroBehaviour>();
  hero.unitAnimator = AddAnimation(parts);
  auto& mover = parts.brain.AddComponent<InputHeroMover>();
  mover.moveSpeed = 4.5f;
  mover.rotationSpeed = 0.2f;
  auto& sword = parts.brain.AddComponent<MeleeHeroAttack>();
  sword.SetStats(40.f, 2.2f, 0.8f);
  sword.attackAngle = 140.f;
}

void AddNeutralDogParts(UnitParts& parts) {
  // No side of its own to animate for: it moves like the bot's units.
  if (auto* colors = parts.model.GetComponent<SpriteSideFormer>()) colors->black = false;
  AddMover(parts, kQuickTurn);
  AddBehaviour<NeutralUnitBehaviour>(parts, AddAnimation(parts));
  parts.brain.AddComponent<MeleeAttack>();
}

}  // namespace game
