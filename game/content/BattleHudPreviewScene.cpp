/*
 * Sets up a small one-sided battle to show the battle HUD at work without a real match. BuildScene
 * lays out the ground and the camera and adds the scene component; its Start prepares balance
 * data, player faction, match state, spawn zone, unit pool and gold, and builds the HUD last
 * because the widgets read all of these. One frame later a routine starts the game, presses the
 * first card and raises a buff. The component owns the faction and the match state, which other
 * code reaches through UiFaction and the settings.
 */
#include "game/content/BattleHudPreviewScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/ui/Button.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/content/LuckyBlockContent.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/CsvDownloader.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/effects/SuppleEvent.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/match/PoolInitializer.h"
#include "game/match/UiFaction.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

constexpr float kFieldLength = 44.f;
constexpr float kFieldWidth = 20.f;
constexpr engine::Vec3 kPlayerEnd{0.f, 0.f, -18.f};
constexpr engine::Vec3 kZoneRow{0.f, 0.f, -13.f};
// Nine keys, one more than the eight cards a row may hold, so a full deck shows the stacked second
// row.
const char* const kDeck[] = {"Swordsman", "Archer", "Dog",   "Ninja", "FireMage",
                             "BlastMage", "Healer", "Brute", "Hunter"};

// A table with entries is kept as it is; otherwise a temporary object carries the downloader and
// is destroyed again.
void LoadBalanceTable() {
  if (SettingsLoader::Parameters().Count() > 0) return;
  engine::GameObject& loader = engine::GameObject::Create("Csv Loader");
  loader.AddComponent<CsvDownloader>();
  engine::GameObject::Destroy(loader);
}

void BuildField(engine::Scene& scene) {
  engine::GameObject& ground = scene.CreateGameObject("Main Plane");
  ground.SetLayer(GlobalConstants::layer_MainPlane);
  // The box is 0.2 thick and centred at -0.1, so its top lies at height 0, level with the drawn
  // plane.
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{kFieldWidth, 0.2f, kFieldLength},
                                           engine::Vec3{0.f, -0.1f, 0.f});
  auto& plane = ground.AddComponent<engine::PlaneRenderer>();
  plane.size = {kFieldWidth, kFieldLength};
  plane.color = {0.33f, 0.58f, 0.27f, 1.f};
  plane.checkerColor = {0.3f, 0.52f, 0.24f, 1.f};
  plane.cellSize = 4.f;
  SettingsLoader::GetSettings().Global.MainPlane = ground.GetTransform();
}

// From the side (+x), over the player's end, as the battle camera frames it.
void BuildCamera(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({17.f, 15.f, -9.f});
  // Position and target share z = -9, so the view runs straight across the field. At x = 17 the
  // camera stands 7 units outside the edge at 10.
  cameraObject.GetTransform().LookAt(engine::Vec3{-2.f, 0.f, -9.f});
  cameraObject.AddComponent<engine::Camera>().fieldOfView = 50.f;
}

void BuildScene(engine::Scene& scene) {
  BuildField(scene);
  BuildCamera(scene);
  scene.CreateGameObject("Battle HUD Preview").AddComponent<BattleHudPreviewScene>();
}

}  // namespace

BattleHudPreviewScene::BattleHudPreviewScene() = default;

// Clears the published faction only if it is still this scene's own, so one set by someone else
// survives. It has to happen here, before m_player is destroyed with the members.
BattleHudPreviewScene::~BattleHudPreviewScene() {
  if (UiFaction::Get() == m_player.get()) UiFaction::Set(nullptr);
}

void BattleHudPreviewScene::Start() {
  LoadBalanceTable();
  if (!CachedResourcesLoader::Instance()) CachedResourcesLoader::New(nullptr);
  GameSettings& settings = SettingsLoader::GetSettings();
  // Needs the loaded settings, because the deck is picked from AllCards. The state, the pool and
  // the HUD below all need the finished faction.
  MakePlayer();
  settings.Factions = {*m_player};
  UiFaction::Set(m_player.get());
  m_state = std::make_unique<GameState>(GameState::States::PreGame, settings, false);
  // Published before the HUD is built, since its buttons subscribe to the match as they are made.
  settings.gameState = *m_state;

  engine::GameObject& king = engine::GameObject::Create("Player King Place");
  king.GetTransform().SetPosition(kPlayerEnd);
  UnitStartSpawnZone& zone = StartSpawnZoneBuilder::Build(king, {kZoneRow, kFieldWidth - 2.f, 5.f, 3, 10});
  zone.Initialize(*m_player);
  m_player->spawnZoneSettings.startSpawnZone = zone;

  PoolInitializer::CreateUnitsPool(settings.Factions);
  engine::GameObject::Create("EconomicsHandler").AddComponent<EconomicsHandler>();  // starting gold
  const BattleHud::Parts hud = BattleHud::Build(GetGameObject().GetScene(), *m_player);
  // Stays empty when no card was made, and PlayOneCard then skips the press.
  if (!hud.cards.empty()) m_firstCard = *hud.cards.front();
  StartRoutine(PlayOneCard());
}

void BattleHudPreviewScene::MakePlayer() {
  m_player = std::make_unique<Faction>();
  m_player->ID = 0;
  m_player->Layer = engine::LayerBit(GlobalConstants::layer_Faction1);
  m_player->EnemiesLayers = engine::LayerBit(GlobalConstants::layer_Faction1 + 1);
  m_player->TargetEnemyLayer = m_player->EnemiesLayers;
  m_player->AlliesLayers = m_player->Layer;
  m_player->factionColor = FactionColor::Blue;
  m_player->StartGold = kStartGold;
  // The outer loop runs over the keys, so the deck follows the order of kDeck and not that of
  // AllCards. A key without a matching card is left out silently.
  for (const char* key : kDeck) {
    for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
      if (card && card->unitNameKey == key) m_player->deck.push_back(card);
    }
  }
  engine::GameObject& controller = engine::GameObject::Create("Player Controller");
  controller.SetTag(GlobalConstants::tag_FactionController);
  controller.SetLayer(GlobalConstants::layer_Faction1);
  controller.GetTransform().SetPositionAndRotation(kPlayerEnd, engine::Quat::Identity());
  m_player->ControllerRoot = controller.GetTransform();
  m_player->UnitSpawnPoint = controller.GetTransform();
}

engine::Routine BattleHudPreviewScene::PlayOneCard() {
  co_await engine::NextFrame{};  // the bank has paid the starting gold, the flag exists
  // Must come before the press below, as the cards stay blocked until the game has started.
  m_state->RaiseGameStarted();
  UnitStartSpawnZone* zone = m_player->spawnZoneSettings.startSpawnZone.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (zone && camera && !zone->LineZones().empty()) {
    // The last lane is chosen so that the flag visibly moves. SetFlagPos takes a screen point, so
    // the lane's centre is projected through the camera first.
    const UnitSpawnZone* farLane = zone->LineZones().back().Get();
    const engine::Vec3 screen = camera->WorldToScreenPoint(farLane->Center());
    zone->SetFlagPos({screen.x, screen.y});
  }
  if (UiUnitCardButton* card = m_firstCard.Get()) {
    if (auto* button = card->GetGameObject().GetComponent<engine::Button>()) button->Press();
  }
  // The lanes stay marked so the picture shows where the flag put the unit.
  SpawnZoneSystem::GetOrCreate().ShowUnitSpawnZone(*m_player);
  // Without a zone the loop gets an empty list and does nothing.
  for (const engine::Ref<UnitSpawnZone>& lane : zone ? zone->LineZones() : std::vector<engine::Ref<UnitSpawnZone>>{}) {
    if (lane) lane->SetRendererActive(true);
  }
  // The HUD's relay listens on this same channel, so the buff appears as an icon and a label.
  LuckyBuffChannel()->Raise(LuckyHealthBuff());  // as when the bot opens a buff block
}

void RegisterBattleHudPreviewScene() { engine::Engine::RegisterScene(BattleHudPreviewScene::Name, &BuildScene); }

}  // namespace game
