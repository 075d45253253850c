/*
 * Defines the lucky block, its four effects and the spawner that drops blocks on a battle map.
 * Each effect is a template of its own, and the block's LuckyBlock component holds all four,
 * loaded by path when a block is built. LuckyBehaviour gets the block's body, colliders, model and
 * capture circle. The health buff and its event channel are single shared objects, created on
 * first use and also handed out by the two public getters. RegisterLuckyBlockTemplates has to run
 * before AddLuckyBlockSpawn, which loads the block's template.
 */
#include "game/content/LuckyBlockContent.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ArtCache.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/GroundShapeRenderer.h"
#include "game/battle_ui/UiEvents.h"
#include "game/content/AttackEffectTemplates.h"
#include "game/content/BattleMaps.h"
#include "game/content/EffectLooks.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/effects/FillAreaFX.h"
#include "game/effects/Lb_ExplosionEffect.h"
#include "game/effects/Lb_ManaGiving.h"
#include "game/effects/Lb_RandomCard.h"
#include "game/effects/Lb_SuppleEffect.h"
#include "game/effects/LuckyBehaviour.h"
#include "game/effects/LuckyBlock.h"
#include "game/effects/LuckyBlockSpawn.h"
#include "game/effects/MaxHealthBuff.h"
#include "game/effects/SuppleEvent.h"
#include "game/spawning/UnitCardSpawner.h"

namespace game {
namespace {

constexpr std::string_view kExplosionPath = "LuckyBlocks/Explosion";
constexpr std::string_view kGoldPath = "LuckyBlocks/Gold";
constexpr std::string_view kUnitPath = "LuckyBlocks/Free Unit";
constexpr std::string_view kBuffPath = "LuckyBlocks/Health Buff";
// Used for both the trigger capsule and the drawn circle, so what the player sees is the area that
// counts.
constexpr float kCaptureRadius = 3.f;  // wide enough that a bot unit walking through captures
constexpr float kDropHeight = 9.f;
// Covers both factions, and relies on the second faction's layer coming directly after
// layer_Faction1.
constexpr engine::LayerMask kUnitLayers =
    engine::LayerBit(GlobalConstants::layer_Faction1) | engine::LayerBit(GlobalConstants::layer_Faction1 + 1);

// A red heart with a white cross: more health.
engine::Sprite HealthBuffIcon() {
  engine::ArtFormat format;
  format.width = format.height = 64;
  return engine::ArtCache::Shared().Get("ui/health-buff", format, [](engine::VectorCanvas& c) {
    c.Circle({32.f, 32.f}, 30.f, {0.35f, 0.05f, 0.05f, 1.f});
    c.Circle({32.f, 32.f}, 26.f, {0.9f, 0.22f, 0.22f, 1.f});
    c.FillRect({27.f, 14.f}, {37.f, 50.f}, {1.f, 1.f, 1.f, 1.f});
    c.FillRect({14.f, 27.f}, {50.f, 37.f}, {1.f, 1.f, 1.f, 1.f});
  });
}

// One buff asset for every block: a lasting quarter more maximum health.
std::shared_ptr<SupplementalEffect> HealthBuff() {
  // Built on the first call and shared from then on, so a change to this object shows in every
  // block's buff. The icon and the effect template are fetched in that first call too, so the heal
  // template must be registered by then.
  static const std::shared_ptr<MaxHealthBuff> buff = [] {
    auto b = std::make_shared<MaxHealthBuff>();
    b->naming = "Vigour";
    b->description = "+25% health for the whole army";
    // A fraction rather than a number of points: 0.25 is the 25% named in the description, which
    // has to be edited along with it.
    b->value = 0.25f;
    b->inPercents = true;
    b->oneTime = true;
    b->icon = HealthBuffIcon();
    b->effectOnUnit = engine::Resources::LoadTemplate(HealTemplatePath);
    return b;
  }();
  return buff;
}

// Picks the free units out of the settings' cards. The result follows the order of AllCards, not
// of the names below; a name with no card just leaves the list shorter, and with no match at all
// it is empty.
std::vector<UnitCardPtr> FreeUnitCards() {
  std::vector<UnitCardPtr> cards;
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (!card) continue;
    for (const char* key : {"Swordsman", "Archer", "Dog"}) {
      if (card->unitNameKey == key) cards.push_back(card);
    }
  }
  return cards;
}

void BuildExplosion(engine::GameObject& root) {
  root.SetName("Lucky Explosion");
  auto& effect = root.AddComponent<Lb_ExplosionEffect>();
  // The mask holds both factions' layers, not just one side's.
  effect.attackable = kUnitLayers;
  effect.range = 3.5f;
  effect.damage = 60.f;
  effect.fx = engine::Resources::LoadTemplate(BlastTemplatePath);
}

void BuildGold(engine::GameObject& root) {
  root.SetName("Lucky Gold");
  auto& effect = root.AddComponent<Lb_ManaGiving>();
  effect.min = 3;
  effect.max = 8;
  effect.fx = engine::Resources::LoadTemplate(HealTemplatePath);  // a sparkle where the gold came from
}

void BuildFreeUnit(engine::GameObject& root) {
  root.SetName("Lucky Unit");
  auto& effect = root.AddComponent<Lb_RandomCard>();
  effect.cards = FreeUnitCards();
  // The effect gets the spawn function as a value, so this is the place to change how the free
  // unit enters the field.
  effect.summon = &UnitCardSpawner::SpawnToPos;
  effect.fx = engine::Resources::LoadTemplate(SpawnEffectTemplatePath);
}

void BuildBuff(engine::GameObject& root) {
  root.SetName("Lucky Buff");
  auto& effect = root.AddComponent<Lb_SuppleEffect>();
  effect.effect = HealthBuff();
  // The same channel LuckyBuffChannel returns, so listeners connected there hear this effect.
  effect.eEvent = LuckyBuffChannel();
}

FillAreaFX& AddCaptureCircle(engine::GameObject& block) {
  engine::GameObject& circle = engine::GameObject::Create("Capture Circle", &block.GetTransform());
  // Raised slightly so that the circle doesn't lie in the same plane as the ground.
  circle.GetTransform().SetLocalPosition({0.f, 0.02f, 0.f});
  auto& frame = circle.AddComponent<engine::GroundShapeRenderer>();
  frame.shape = engine::GroundShapeRenderer::Shape::Ring;
  // Size is a diameter: the radius of 3 gives a ring 6 across, matching the trigger capsule.
  frame.size = {kCaptureRadius * 2.f, kCaptureRadius * 2.f};
  frame.lineWidth = 0.18f;
  frame.color = {1.f, 1.f, 1.f, 0.75f};
  engine::GameObject& disc = engine::GameObject::Create("Fill", &circle.GetTransform());
  auto& fill = disc.AddComponent<engine::GroundShapeRenderer>();
  fill.shape = engine::GroundShapeRenderer::Shape::Disc;
  fill.size = frame.size;
  // Empty at first; FillAreaFX gets this disc as its fillSprite. The sorting order one below the
  // ring's keeps the ring visible on top of the disc.
  fill.fillAmount = 0.f;
  fill.sortingOrder = frame.sortingOrder - 1;
  auto& fx = circle.AddComponent<FillAreaFX>();
  fx.fillSprite = fill;
  fx.frameFX = frame;
  circle.SetActive(false);  // shown once the block lands
  return fx;
}

void BuildBlock(engine::GameObject& root) {
  root.SetName("Lucky Block");
  engine::GameObject& block = engine::GameObject::Create("Block", &root.GetTransform());
  block.SetTag(GlobalConstants::tag_LuckyBlock);
  // The body and colliders sit on the child, so the physics moves the block while the root stays
  // where it was placed.
  auto& body = block.AddComponent<engine::RigidBody>(1.f);
  // Without this the falling cube could tip over and take its capture circle and model with it.
  body.SetFreezeRotation(true);
  // The centre half a unit up puts the block's origin at the middle of its underside; the model
  // below uses the same offset, so picture and collider coincide.
  auto& box = block.AddComponent<engine::BoxCollider>(engine::Vec3{1.f, 1.f, 1.f}, engine::Vec3{0.f, 0.5f, 0.f});
  auto& circle = block.AddComponent<engine::CapsuleCollider>(kCaptureRadius, 2.f, engine::Vec3{0.f, 1.f, 0.f});
  circle.SetTrigger(true);
  // The capture trigger starts off, like the circle drawn for it, so a block can't be captured
  // until it is enabled through behaviour.triggerCollider.
  circle.SetEnabled(false);
  engine::GameObject& model = engine::GameObject::Create("Model", &block.GetTransform());
  model.GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
  auto& cube = model.AddComponent<engine::BoxRenderer>();
  cube.size = {1.f, 1.f, 1.f};
  cube.color = {1.f, 0.78f, 0.16f, 1.f};
  auto& chooser = block.AddComponent<LuckyBlock>();
  // Go by the paths here, not the field names: attackBuff holds the explosion, speedBuff the gold
  // and damageBuff the free unit.
  chooser.healthBuff = engine::Resources::LoadTemplate(kBuffPath);
  chooser.attackBuff = engine::Resources::LoadTemplate(kExplosionPath);
  chooser.speedBuff = engine::Resources::LoadTemplate(kGoldPath);
  chooser.damageBuff = engine::Resources::LoadTemplate(kUnitPath);
  auto& behaviour = block.AddComponent<LuckyBehaviour>();
  behaviour.luckyBlock = chooser;
  behaviour.luckyBlockFX = AddCaptureCircle(block);
  behaviour.triggerCollider = circle;
  behaviour.fallCollider = box;
  behaviour.body = body;
  behaviour.model = model;
}

engine::BoxCollider& AddArea(engine::GameObject& spawner, engine::Vec3 size) {
  // The collider is added to the spawner itself, so the area is centred on the spawner's position.
  auto& area = spawner.AddComponent<engine::BoxCollider>(size);
  area.SetEnabled(false);  // only a shape to draw points from; nothing collides with it
  return area;
}

}  // namespace

std::shared_ptr<SuppleEvent> LuckyBuffChannel() {
  // One channel for the whole program, so the raising and the listening side meet without knowing
  // each other.
  static const std::shared_ptr<SuppleEvent> channel = std::make_shared<SuppleEvent>();
  return channel;
}

std::shared_ptr<SupplementalEffect> LuckyHealthBuff() { return HealthBuff(); }

void RegisterLuckyBlockTemplates() {
  engine::Resources::RegisterTemplate(std::string(LuckyBlockTemplatePath), BuildBlock);
  engine::Resources::RegisterTemplate(std::string(kExplosionPath), BuildExplosion);
  engine::Resources::RegisterTemplate(std::string(kGoldPath), BuildGold);
  engine::Resources::RegisterTemplate(std::string(kUnitPath), BuildFreeUnit);
  engine::Resources::RegisterTemplate(std::string(kBuffPath), BuildBuff);
}

void AddLuckyBlockSpawn(engine::Scene& scene, const BattleMapLayout& layout) {
  engine::GameObject& object = scene.CreateGameObject("Lucky Block Spawn");
  object.GetTransform().SetPosition({0.f, kDropHeight, 0.f});
  auto& spawner = object.AddComponent<LuckyBlockSpawn>();
  spawner.luckyBlock = engine::Resources::LoadTemplate(LuckyBlockTemplatePath);
  // A flat area in the middle of the field, 70% of its width and 30% of its length. On a map 20
  // wide and 60 long that is 14 by 18, so x runs from -7 to 7 and z from -9 to 9.
  const engine::Vec3 middle{layout.width * 0.7f, 0.f, layout.length * 0.3f};
  spawner.spawnArea = AddArea(object, middle);
  // Start area and regular area have the same size for now, but they are separate colliders and
  // can be changed one by one.
  spawner.spawnAreaStart = AddArea(object, middle);
  // Keeps blocks off obstacles, units of either faction and the spawn zones.
  spawner.whereCantPlaceLuckyBlock =
      BattleMaps::ObstacleLayers | kUnitLayers | engine::LayerBit(GlobalConstants::layer_SpawnZone);
  // What the random-event clock counts down to: one more block.
  engine::GameObject& listenerObject = engine::GameObject::Create("Random Event Listener", &object.GetTransform());
  auto& listener = listenerObject.AddComponent<VoidListener>();
  // The listener is tied to the shared random event first and then given to the spawner, which
  // drops a block when it fires.
  listener.SetGameEvent(UiEvents::GetOrCreate().randomEvent);
  spawner.DropOn(listener);
}

}  // namespace game
