/*
 * Brings the menu up in one ordered pass in Awake. The shared settings come first, because the
 * game state, the faction list and the global references are all published through them;
 * InitializePlayer runs after that and relies on the stored settings, the player and the spawn
 * point. Start then raises LoadFinished on the state made in Awake. Later, a pause writes the deck
 * screen's current spawn back through DeckLoader, and SpawnDeckUnits reads the saved deck when
 * asked.
 */
#include "game/menu/MenuSetuper.h"

#include <bit>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/match/UiFaction.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalConstants.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UiPlayerCards.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitFormation.h"
#include "game/units/Unit.h"

namespace game {

MenuSetuper::MenuSetuper() = default;
MenuSetuper::~MenuSetuper() = default;

void MenuSetuper::Awake() {
  engine::Screen::SetTargetFrameRate(60);
  CachedResourcesLoader::New(GetTransform().Parent());
  GameSettings& s = SettingsLoader::GetSettings();
  settings = s;
  LoadingCanvas::CreateLoadingCanvas();
  if (GameSettings::IsTutorialMenuStage() && s.tutorialBattle1) {
    // Saved before InitializePlayer, because the formation building started there places the saved
    // formation on the field.
    DeckLoader::SaveFormationDeck(DeckLoader::GetFormationDeckFromPreset(*s.tutorialBattle1));
  }
  m_gameState = std::make_unique<GameState>(GameState::States::MainMenu, s, false);
  s.gameState = *m_gameState;
  if (!player || !spawnPoint) {
    // The game state is already published here, so Start still raises LoadFinished after this
    // early return.
    engine::Log::Error("Menu scene has no player faction or spawn point", &GetGameObject());
    return;
  }
  // Replaces the whole list, so exactly one faction remains whatever it held before.
  s.Factions.assign(1, engine::Ref<Faction>(player.get()));
  player->ControllerRoot = spawnPoint;
  s.Global.MainPlane = mainPlane;
  s.Global.FormationBuildSpawner = formationBuildSpawner.Get();
  UiFaction::Set(player.get());
  InitializePlayer();
  if (!DeckComparer::List().empty()) player->deck = DeckComparer::List();
  if (GameSettings::IsTutorialMenuStage()) {
    if (engine::GameObject* tutorial = menuTutorial.Get()) tutorial->SetActive(true);
  }
  PreloadOwnedUnits();
  // The handler captures this, so OnDestroy has to disconnect it.
  m_pausing = engine::Application::Pausing().Connect([this] { SaveFormation(); });
  LoadingCanvas::HideLoading();
}

void MenuSetuper::Start() {
  if (GameState* state = m_gameState.get()) state->RaiseLoadFinished();
}

void MenuSetuper::OnDestroy() { m_pausing.Disconnect(); }

void MenuSetuper::InitializePlayer() {
  engine::Transform& point = *spawnPoint;
  UnitFormation::New(point, 0, *settings, true);
  InitializeController(point);
  UiPlayerCards::Initialize(playerCards.Get());
  UIFormationBuildGoldChecker::SetInstance(goldChecker.Get());
  if (FormationBuildSpawner* spawner = formationBuildSpawner.Get()) spawner->InitializeMainMenuMode();
}

void MenuSetuper::InitializeController(engine::Transform& controller) {
  player->TargetEnemyLayer = player->EnemiesLayers;
  player->ControllerRoot = controller;
  engine::GameObject& object = controller.GetGameObject();
  // Layer is a bit mask while SetLayer takes an index: a mask of 256 has bit width 9 and gives
  // layer 8. Zero is skipped because it would give -1; with several bits set the highest one wins.
  if (player->Layer != 0) object.SetLayer(std::bit_width(player->Layer) - 1);
  object.SetName(ControllerName);
  object.SetTag(GlobalConstants::tag_FactionController);
}

void MenuSetuper::PreloadOwnedUnits() {
  CachedResourcesLoader* cache = CachedResourcesLoader::Instance();
  if (!cache) return;
  for (const UnitCardPtr& card : settings->UnitCards) {
    if (card && card->amount > 0) cache->Load<engine::Template>(card->UnitTemplatePath());
  }
}

// Only the deck screen knows the formation on the field.
void MenuSetuper::SaveFormation() {
  if (UiPlayerCards* cards = playerCards.Get()) DeckLoader::SaveFormationDeck(cards->GetCurrentSpawn());
}

void MenuSetuper::SpawnDeckUnits() {
  if (!player) return;
  // The deck is replaced even if no root is found and nothing spawns.
  player->deck = DeckLoader::GetSavedDeck();
  engine::Transform* root = player->ControllerRoot.Get();
  UiPlayerCards* cards = playerCards.Get();
  if (!root) return;
  for (const UnitCardPtr& card : player->deck) {
    Unit* unit = UnitCardSpawner::SpawnReturn(card, *player, root->Position());
    if (!unit) continue;
    // Moves the unit's own parent beside the root, then zeroes the unit's offset within it; a unit
    // without a parent only gets the second step.
    if (engine::Transform* parent = unit->GetTransform().Parent()) parent->SetParent(root->Parent(), true);
    unit->GetTransform().SetLocalPosition({});
    if (cards) cards->AddCardInHand(*unit, card);
  }
}

}  // namespace game
