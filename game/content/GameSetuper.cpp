/*
 * Turns a battle scene into a match in one pass through Awake, where the order of steps matters.
 * The settings reference and the match state come first, then the decks, then the faction list;
 * the creatures, sides, gold rate and pools all read that list from the settings, so they follow
 * it. The settings hold only references to the factions and the state, while this component owns
 * them, so they last no longer than it does. Start then announces that loading is finished.
 */
#include "game/content/GameSetuper.h"

#include <fmt/format.h>

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/AISetuper.h"
#include "game/content/UnitLooks.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/GameSettings.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/match/AutoResult.h"
#include "game/match/GameState.h"
#include "game/match/PoolInitializer.h"
#include "game/match/SidesHandler.h"
#include "game/match/UiFaction.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/spawning/UnitTargetPointSetter.h"

namespace game {
namespace {

constexpr const char* kControllerTag = "FactionController";

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// GameState, and the unique_ptr needs the complete type to delete it.
GameSetuper::GameSetuper() = default;
GameSetuper::~GameSetuper() = default;

std::string GameSetuper::PlayerControllerName(int factionIndex) {
  return fmt::format("Player{} Units Controller", factionIndex);
}

std::string GameSetuper::BotControllerName(int botIndex) { return fmt::format("Bot{} Controller", botIndex); }

void GameSetuper::Awake() {
  IsTutorial = isTutorial;
  LoadingCanvas::CreateLoadingCanvas();
  GameSettings& s = SettingsLoader::GetSettings();
  settings = s;
  s.Global.FormationBuildSpawner = formationBuildSpawner;
  engine::Transform* parent = GetTransform().Parent();
  CachedResourcesLoader::New(parent);
  CreateGameState();
  UseTutorialDeckIfDue();
  PreparePlayerDeck();
  PublishFactions();
  InitializeNeutral();
  InitializeSides();
  SetGoldRate();
  s.Global.MainPlane = mainPlane;
  if (autoResultOption) AddAutoResult();
  PoolInitializer::CreateUnitsPool(s.Factions);
  // The spawner is optional: casting a null pointer gives null, so a scene without one skips this
  // step, as does one holding a component of another type.
  if (auto* spawner = dynamic_cast<FormationBuildSpawner*>(formationBuildSpawner.Get()))
    spawner->InitializeBattleMode();
  LoadingCanvas::HideLoading();
}

void GameSetuper::Start() {
  if (GameState* state = m_gameState.get()) state->RaiseLoadFinished();
}

void GameSetuper::CreateGameState() {
  m_gameState = std::make_unique<GameState>(GameState::States::PreGame, *settings, isTutorial);
  settings->gameState = *m_gameState;
}

// The first battle is the scripted one: both armies come from its preset.
void GameSetuper::UseTutorialDeckIfDue() {
  if (!GameSettings::IsFirstBattleTutorial()) return;
  const DeckPresetPtr& preset = settings->tutorialBattle1;
  if (!preset) {
    engine::Log::Error("The first tutorial battle has no deck preset", &GetGameObject());
    return;
  }
  settings->AI.BotDeckPreset = preset;
  DeckLoader::SaveFormationDeck(DeckLoader::GetFormationDeckFromPreset(*preset));
}

void GameSetuper::PreparePlayerDeck() {
  if (players.empty() || !players[0]) {
    engine::Log::Error("Battle scene has no player faction", &GetGameObject());
    return;
  }
  Faction& player = *players[0];
  // An empty list leaves the deck that the faction already has.
  if (!DeckComparer::List().empty()) player.deck = DeckComparer::List();
  player.Level = PlayerDataStorageHandler::PlayerLevel();
}

// Every side's stream is seeded before any side is set up: the bot draws its
// deck from its own.
void GameSetuper::PublishFactions() {
  // Players fill the first slots and bots the rest: with one player and two bots, the bots take
  // slots 1 and 2. A missing faction leaves its slot empty instead of moving the others up, which
  // keeps every ID equal to its index.
  settings->Factions.assign(players.size() + bots.size(), engine::Ref<Faction>());
  for (std::size_t i = 0; i < players.size(); ++i) settings->Factions[i] = players[i].get();
  for (std::size_t j = 0; j < bots.size(); ++j) settings->Factions[players.size() + j] = bots[j].get();
  for (const engine::Ref<Faction>& faction : settings->Factions) {
    if (Faction* side = faction.Get()) side->SeedRandomStream();
  }
  if (Faction* creatures = neutral.get()) creatures->SeedRandomStream();
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]) InitializePlayer(static_cast<int>(i));
  }
  for (std::size_t j = 0; j < bots.size(); ++j) {
    if (bots[j]) InitializeBot(static_cast<int>(players.size() + j));
  }
}

void GameSetuper::InitializePlayer(int index) {
  Faction& faction = *players[static_cast<std::size_t>(index)];
  faction.ID = index;
  UiFaction::Set(&faction);
  engine::Transform* controller = leftControllerRoot.Get();
  if (controller) controller->GetGameObject().SetName(fmt::format("Player{}", index));
  faction.EnemyMainBuilding = rightMainBuilding;
  InitializeController(controller, faction, PlayerControllerName(index));
  if (controller) UnitTargetPointSetter::New(*controller, index, *settings);
}

void GameSetuper::InitializeBot(int index) {
  // The index counts over all factions, so the number of players is taken off to reach the bots
  // list: with one player, faction 1 is bot 0.
  const int botIndex = index - static_cast<int>(players.size());
  Faction& faction = *bots[static_cast<std::size_t>(botIndex)];
  faction.ID = index;
  engine::Transform* controller = rightControllerRoot.Get();
  if (controller) controller->GetGameObject().SetName(fmt::format("Bot{}", index));
  faction.EnemyMainBuilding = leftMainBuilding;
  InitializeController(controller, faction, BotControllerName(botIndex));
  if (!controller) return;
  if (enableAI) botDeckPreset = AISetuper::New(*controller, faction);
  UnitTargetPointSetter::New(*controller, index, *settings);
}

void GameSetuper::InitializeController(engine::Transform* controller, Faction& faction, const std::string& name) {
  // Copied before the controller check, so a faction without a controller object still has its
  // targets.
  faction.TargetEnemyLayer = faction.EnemiesLayers;
  if (!controller) {
    engine::Log::Error(fmt::format("Faction {} has no controller object", faction.ID), &GetGameObject());
    return;
  }
  faction.ControllerRoot = controller;
  // The controller stands at the enemy's main building, so both callers set EnemyMainBuilding
  // before they call this.
  if (const engine::Transform* base = faction.EnemyMainBuilding.Get()) controller->SetPosition(base->Position());
  engine::GameObject& object = controller->GetGameObject();
  // Layer is a bit mask while SetLayer takes a layer number: mask 8 has a bit width of 4, which
  // gives layer 3. A zero mask would give -1, so it is passed over.
  if (faction.Layer != 0) object.SetLayer(std::bit_width(faction.Layer) - 1);
  object.SetName(name);
  object.SetTag(kControllerTag);
}

// Needs the published list. The creatures' own mask starts at zero and collects each army's layer
// in the loop; without a neutral faction the armies' masks stay untouched.
void GameSetuper::InitializeNeutral() {
  Faction* creatures = neutral.get();
  if (!creatures) return;
  creatures->ID = UnitLooks::NeutralSideIndex;
  creatures->NickName = "Wilds";
  creatures->StayAtIdle = false;  // they answer whoever comes near
  creatures->EnemiesLayers = 0;
  for (const engine::Ref<Faction>& ref : settings->Factions) {
    Faction* army = ref.Get();
    if (!army) continue;
    army->EnemiesLayers |= creatures->Layer;
    // InitializeController copied this mask before the creatures' layer was added, so it has to be
    // copied again or the armies would not target them.
    army->TargetEnemyLayer = army->EnemiesLayers;
    creatures->EnemiesLayers |= army->Layer;
  }
  creatures->TargetEnemyLayer = creatures->EnemiesLayers;
}

void GameSetuper::InitializeSides() {
  SidesHandler* handler = sides.Get();
  if (!handler) handler = SidesHandler::Instance();
  if (!handler) handler = &GetGameObject().AddComponent<SidesHandler>();
  handler->Initialize(settings->Factions, currentMode);
}

// The amount is looked up by the mode's name followed by the gold suffix and cut to a whole
// number, so 2.9 gives 2. The creatures are not in the faction list, so their rate is not set
// here.
void GameSetuper::SetGoldRate() {
  const std::string key = fmt::format("{}{}", GameModeName(currentMode), GoldGain);
  const int amount = UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key));
  for (const engine::Ref<Faction>& faction : settings->Factions) {
    if (Faction* f = faction.Get()) f->GoldRegenerationAmount = amount;
  }
}

void GameSetuper::AddAutoResult() {
  if (!GetGameObject().GetComponent<AutoResult>()) GetGameObject().AddComponent<AutoResult>();
}

}  // namespace game
