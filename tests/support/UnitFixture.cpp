/*
 * Builds a small two-faction battlefield and offers two ways to get units into it. The constructor
 * registers content first, then adds the engine systems, the ground and the factions, and finally
 * steps one frame so that the scene is awake before a test body runs. Spawn goes through the card
 * lookup and the game's own spawner, while BuildUnitByHand assembles a unit part by part without a
 * card. Both factions belong to the fixture, and the UI faction pointer borrows one of them until
 * the destructor clears it.
 */
#include "tests/support/UnitFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Quat.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/GameContent.h"
#include "game/content/NeutralCards.h"
#include "game/content/UnitKinds.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/CsvDownloader.h"
#include "game/core/SettingsLoader.h"
#include "game/match/PoolInitializer.h"
#include "game/match/UiFaction.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/SpriteSideFormer.h"
#include "game/units/UnitEnums.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"

namespace testing_support {
namespace {

constexpr int kMainPlaneLayer = 13;
// A mask with bits 9 and 16 set; the ground's layer 13 is not among them, so the plane itself does
// not count as an obstacle.
constexpr engine::LayerMask kObstacleLayers = (1u << 9) | (1u << 16);

// Kinds whose colour variants the content does not provide yet get a plain
// controller, so side formers have something to load.
void RegisterMissingColourControllers() {
  for (const game::UnitKind& kind : game::UnitKinds()) {
    for (const char* suffix : {game::SpriteSideFormer::WhitePath, game::SpriteSideFormer::BlackPath}) {
      const std::string path = std::string(kind.key) + suffix;
      // A path that is already registered keeps its controller, so real content takes precedence
      // over the plain one.
      if (engine::AnimatorControllerRegistry::Contains(path)) continue;
      auto controller = std::make_shared<engine::AnimatorController>(path);
      for (const char* state : {game::UnitAnims::Idle, game::UnitAnims::Run, game::UnitAnims::Death,
                                game::UnitAnims::Attack1, game::UnitAnims::Cast}) {
        controller->AddState(state, std::make_shared<engine::AnimationClip>(state, 1.f, true));
      }
      engine::AnimatorControllerRegistry::Register(path, controller);
    }
  }
}

void LoadBalanceTable() {
  engine::GameObject& loader = engine::GameObject::Create("Csv Loader");
  loader.AddComponent<game::CsvDownloader>();  // rebuilds the empty table when it wakes
  engine::GameObject::Destroy(loader);
}

}  // namespace

UnitFixture::UnitFixture() {
  game::RegisterGameContent();
  // Has to follow RegisterGameContent, since it fills just the gaps that call leaves.
  RegisterMissingColourControllers();
  engine.AddSystem<engine::PhysicsWorld>();
  engine::NavWorld::Settings nav;
  nav.obstacleLayers = kObstacleLayers;
  engine.AddSystem<engine::NavWorld>(nav);
  LoadBalanceTable();

  m_ground = &engine::GameObject::Create("Main Plane");
  m_ground->SetLayer(kMainPlaneLayer);
  // The box is 0.2 thick and centred at y = -0.1, which puts its top face at y = 0, the height at
  // which the factions' controllers stand.
  m_ground->AddComponent<engine::BoxCollider>(engine::Vec3{60.f, 0.2f, 60.f}, engine::Vec3{0.f, -0.1f, 0.f});
  m_ground->AddComponent<engine::NavSurface>(engine::Vec2{60.f, 60.f});

  game::GameSettings& settings = game::SettingsLoader::GetSettings();
  settings.Global.MainPlane = m_ground->GetTransform();
  game::CachedResourcesLoader::New(nullptr);

  m_player = MakeFaction(0, kPlayerLayer, kEnemyLayer, {0.f, 0.f, -15.f}, 0.f, game::FactionColor::Blue);
  m_enemy = MakeFaction(1, kEnemyLayer, kPlayerLayer, {0.f, 0.f, 15.f}, 180.f, game::FactionColor::Red);
  settings.Factions = {*m_player, *m_enemy};
  game::UiFaction::Set(m_player.get());
  Step();  // wakes the scene: navmesh built, cache live
}

// Members are destroyed after this body runs, so clearing the pointer here keeps UiFaction from
// outliving m_player.
UnitFixture::~UnitFixture() { game::UiFaction::Set(nullptr); }

std::unique_ptr<game::Faction> UnitFixture::MakeFaction(int id, int layer, int enemyLayer,
                                                        engine::Vec3 controllerPosition, float controllerYaw,
                                                        game::FactionColor color) {
  auto faction = std::make_unique<game::Faction>();
  faction->ID = id;
  // SetLayer takes a layer index, but these fields are bit masks: index 30 becomes 0x40000000 and
  // index 31 becomes 0x80000000. The unsigned 1u matters for bit 31, which does not fit a positive
  // int.
  faction->Layer = 1u << layer;
  faction->EnemiesLayers = 1u << enemyLayer;
  faction->TargetEnemyLayer = faction->EnemiesLayers;
  faction->AlliesLayers = faction->Layer;
  faction->factionColor = color;
  engine::GameObject& controller = engine::GameObject::Create(id == 0 ? "Player Controller" : "Enemy Controller");
  controller.SetTag("FactionController");
  controller.SetLayer(layer);
  controller.GetTransform().SetPositionAndRotation(controllerPosition, engine::Quat::Euler({0.f, controllerYaw, 0.f}));
  faction->ControllerRoot = controller.GetTransform();
  // The controller's transform doubles as the spawn point, so the player's is at z = -15 and the
  // enemy's at z = 15.
  faction->UnitSpawnPoint = controller.GetTransform();
  return faction;
}

game::UnitCardPtr UnitFixture::Card(std::string_view key, int level) {
  // The roster is searched before the neutral cards, so a roster card wins if both use the same
  // key. Null entries are skipped.
  for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == key) {
      // This writes to the shared card, not to a copy: Card(key, 3) followed by Card(key) leaves
      // the level at 0 for both returned pointers.
      card->level = level;
      return card;
    }
  }
  if (game::UnitCardPtr neutral = game::NeutralCards::Find(key)) {
    neutral->level = level;
    return neutral;
  }
  // ADD_FAILURE marks the test as failed but lets it carry on, so callers still have to handle the
  // null result.
  ADD_FAILURE() << "no card with key " << key;
  return nullptr;
}

game::Unit* UnitFixture::Spawn(std::string_view key, game::Faction& faction, engine::Vec3 position, int level) {
  game::UnitCardPtr card = Card(key, level);
  // Card has already reported the unknown key, so returning here avoids a second failure for the
  // same cause.
  if (!card) return nullptr;
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(card, faction, position);
  EXPECT_NE(unit, nullptr) << "spawning " << key;
  return unit;
}

// Works from the faction list in the settings as it stands at the call, so decks have to be filled
// in beforehand.
void UnitFixture::FillPools() { game::PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions); }

// The returned struct holds plain pointers into the object tree under `root` and owns none of it,
// so they are of use only while those objects exist.
HandBuiltUnit BuildUnitByHand(engine::GameObject& root, const HandBuiltUnitOptions& options) {
  HandBuiltUnit u;
  root.SetLayer(options.layer);
  u.body = &engine::GameObject::Create(options.key, &root.GetTransform());
  u.body->SetLayer(options.layer);
  u.unit = &u.body->AddComponent<game::Unit>();
  u.unit->SetUnitKeyWord(options.key);
  if (options.faction) u.unit->SetFaction(options.faction);
  u.health = &u.body->AddComponent<game::UnitHealth>();
  // A negative maxHealth skips both setters, so `health` is then ignored too. With maxHealth 50,
  // health -1 starts the unit at 50, while health 0 is taken literally and starts it at 0.
  if (options.maxHealth >= 0.f) {
    u.health->SetMaxHealth(options.maxHealth);
    u.health->SetCurrentHealth(options.health < 0.f ? options.maxHealth : options.health);
  }
  u.health->SetPushingResistance(options.pushingResistance);
  // Adding the component does not fill the unit's own link here, so health, model and follow
  // handler are each assigned by hand.
  u.unit->health = *u.health;
  u.collider = &u.body->AddComponent<engine::CharacterCollider>(options.colliderRadius, options.colliderHeight,
                                                                options.colliderCenter);
  u.brain = &engine::GameObject::Create("Brain", &u.body->GetTransform());
  u.model = &engine::GameObject::Create("Model", &u.body->GetTransform()).GetTransform();
  u.unit->model = *u.model;
  // Without the anchor, `u.follow` stays null and the unit's followHandler is not assigned.
  if (options.follow) {
    engine::GameObject& follow = engine::GameObject::Create("Follow", &u.body->GetTransform());
    u.follow = &follow.AddComponent<game::UnitFollowTransformHandler>();
    u.unit->followHandler = *u.follow;
  }
  return u;
}

}  // namespace testing_support
