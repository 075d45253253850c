/*
 * Drives one card button from its binding to the summon. Gold changes, the match start, manual
 * blocks and both ends of a cooldown lead to UpdateButtonInteractivity, which weighs the gold
 * against the cost and the two block flags, then sets the button and its tints. Spawn checks
 * neither gold nor blocks, so the caller goes through TrySpendMoney first. It then runs two
 * independent routines, one for the summon and one for the cooldown.
 */
#include "game/battle_ui/UiUnitCardButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/render/ArtCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/economy/EconomicsHandler.h"
#include "game/effects/FXFactory.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/match/UiFaction.h"
#include "game/spawning/UnitCardSpawner.h"

namespace game {
namespace {

constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 1.f};

}  // namespace

// The player's faction has to exist by now: without it an error is logged and the button gets no
// gold updates. A null card keeps the default cost of 100 and cooldown of 5 seconds.
void UiUnitCardButton::Initialize(UnitCardPtr unitCard) {
  card = std::move(unitCard);
  m_settings = SettingsLoader::GetSettings();
  if (card) {
    m_spawnCost = card->Cost();
    m_cardDefDelay = card->CardDefSpawnCd();
    if (const engine::Sprite* picture = engine::ArtCache::Shared().Find(card->cardBack)) unitLogoSprite = *picture;
  }
  ShowCard();
  m_button = GetGameObject().GetComponent<engine::Button>();
  if (engine::Button* button = m_button.Get()) {
    m_clickConnection = button->onClick.Connect([this] { ButtonClicked.Raise(); });
    // m_usageManuallyBlocked starts out true, so a gold change before the match starts does not
    // enable the button either.
    button->SetInteractable(false);
  } else {
    engine::Log::Error("Card button has no Button to click", &GetGameObject());
  }
  SubscribeToMatch();
}

void UiUnitCardButton::ShowCard() {
  if (UiSpriteContainer* logo = unitLogoContainer.Get()) logo->SetSprite(unitLogoSprite);
  if (UiIntContainer* cost = unitCostContainer.Get()) cost->SetValue(m_spawnCost);
}

void UiUnitCardButton::SubscribeToMatch() {
  if (Faction* player = UiFaction::Get()) {
    m_goldConnection = player->GoldChanged.Connect([this](int gold) { UpdateButtonInteractivity(gold); });
  } else {
    engine::Log::Error("Card button without the player's faction", &GetGameObject());
  }
  if (GameState* state = m_settings->gameState.Get()) {
    m_startedConnection = state->GameStarted().Connect([this] { OnGameStarted(); });
    m_endedConnection = state->GameEnded().Connect([this](Faction&) { OnGameEnded(); });
  }
}

void UiUnitCardButton::OnGameStarted() {
  const GameState* state = m_settings ? m_settings->gameState.Get() : nullptr;
  // In a tutorial the block stays until SetCardInteractivityManually(false) lifts it.
  if (state && !state->IsTutorial()) m_usageManuallyBlocked = false;
  UpdateWithPlayerGold();
}

// The look waits for the next gold change; every summon path checks the block.
void UiUnitCardButton::OnGameEnded() { m_usageManuallyBlocked = true; }

void UiUnitCardButton::UpdateButtonInteractivity(int currentGold) {
  // Exact gold is enough: a card that costs 100 is usable at 100 and not at 99.
  const bool usable = currentGold >= m_spawnCost && !m_usageManuallyBlocked && !m_spawnDelayBlocked;
  if (engine::Button* button = m_button.Get()) button->SetInteractable(usable);
  for (const engine::Ref<engine::Graphic>& graphic : dimmedWhenUnusable) {
    if (engine::Graphic* g = graphic.Get()) g->SetStateTint(usable ? engine::Color::White() : kDimmed);
  }
}

void UiUnitCardButton::UpdateWithPlayerGold() {
  const Faction* player = UiFaction::Get();
  // With no player faction the gold counts as 0, which leaves any card with a cost unusable.
  UpdateButtonInteractivity(player ? player->CurrentGold() : 0);
}

bool UiUnitCardButton::IsInteractable() const {
  const engine::Button* button = m_button.Get();
  return button && button->interactable;
}

void UiUnitCardButton::SetCardInteractivityManually(bool isBlocked) {
  m_usageManuallyBlocked = isBlocked;
  UpdateWithPlayerGold();
}

void UiUnitCardButton::UpdateCost(int newCost) {
  if (UiIntContainer* cost = unitCostContainer.Get()) cost->SetValue(newCost);
}

// Asks without taking anything; TrySpendMoney does the paying.
bool UiUnitCardButton::IsEnoughMoney() const {
  const Faction* player = UiFaction::Get();
  return player && EconomicsHandler::CanSpend(m_spawnCost, *player);
}

bool UiUnitCardButton::TrySpendMoney() {
  Faction* player = UiFaction::Get();
  return player && EconomicsHandler::TrySpend(m_spawnCost, *player);
}

void UiUnitCardButton::OnGoldUpdatedUnSubscribe() { m_goldConnection.Disconnect(); }

void UiUnitCardButton::Spawn(engine::Vec3 position, std::function<void()> afterSpawnAction, float delaySeconds) {
  StartRoutine(SummonRoutine(position, std::move(afterSpawnAction), delaySeconds));
  const Faction* player = UiFaction::Get();
  const float speed = player ? player->coolDownSpeed : 1.f;
  // A 5 second cooldown at speed 2 lasts 2.5 seconds. A speed of zero or less would break the
  // division, so the card's own delay is used then.
  StartRoutine(CooldownRoutine(speed > 0.f ? m_cardDefDelay / speed : m_cardDefDelay));
}

engine::Routine UiUnitCardButton::SummonRoutine(engine::Vec3 position, std::function<void()> afterSpawnAction,
                                                float delaySeconds) {
  // Raised before the wait, so listeners learn of the summon when it begins and not when the unit
  // appears.
  if (UiEvents* events = UiEvents::Instance()) events->cardSummonStarted->Raise(card);
  if (delaySeconds > 0.f) {
    co_await engine::Wait{delaySeconds};
  } else {
    co_await engine::NextFrame{};
  }
  // Looked up after the wait, so that no faction pointer is held while the routine is suspended.
  Faction* player = UiFaction::Get();
  // A summon paid for in the battle's last frame stays out of the finished battle.
  if (player && card && !MatchIsOver()) {
    UnitCardSpawner::SpawnToPos(card, *player, position);
    SpawnEffectAt(position);
  }
  // Runs even when the summon was skipped, so the caller can rely on it to finish its own work.
  if (afterSpawnAction) afterSpawnAction();
}

engine::Routine UiUnitCardButton::CooldownRoutine(float duration) {
  // The flag has to be set before the update, which reads it to disable the button.
  m_spawnDelayBlocked = true;
  UpdateWithPlayerGold();
  UiImageFillContainer* overlay = timeDelay.Get();
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    // One second into a 5 second cooldown the overlay stands at 1 - 0.2 = 0.8.
    if (overlay) overlay->SetFillImmediately(1.f - t / duration);
    co_await engine::NextFrame{};
    // The overlay may be gone after a frame's wait, so the pointer is fetched again before its
    // next use.
    overlay = timeDelay.Get();
  }
  if (overlay) overlay->SetFillImmediately(0.f);
  // Cleared before the update, or the button would stay disabled until the next gold change.
  m_spawnDelayBlocked = false;
  UpdateWithPlayerGold();
}

bool UiUnitCardButton::MatchIsOver() const {
  // Without settings or a game state the match counts as still running, so a summon goes ahead.
  const GameState* state = m_settings ? m_settings->gameState.Get() : nullptr;
  return state && state->Current() == GameState::States::GameEnded;
}

void UiUnitCardButton::SpawnEffectAt(engine::Vec3 position) const {
  FXFactory::SpawnFXAtPos(m_settings->visualFX.spawnFX, position + engine::Vec3::Up() * FXFactory::SpawnFXHeight,
                          engine::Quat::Identity(), FXFactory::SpawnFXLifetime);
}

}  // namespace game
