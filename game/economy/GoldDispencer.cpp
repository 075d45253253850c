/*
 * Pays each faction a recurring income and makes the payments come faster as the battle runs.
 * Start resets intervals and amounts, then Initialize copies the faction list and subscribes to
 * the game state, whose start event launches the routines. The payment routines and the speed-up
 * routine meet only in the interval stored on the faction: the former read it before each wait,
 * the latter shrinks it.
 */
#include "game/economy/GoldDispencer.h"

#include <string>

#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"

namespace game {

float GoldDispencer::IncreaseGainSpeedValue(GameMode mode) {
  const std::string key = std::string(GameModeName(mode)) + std::string(IncreaseGainSpeed);
  return SettingsLoader::Parameters().GetValue(key);
}

void GoldDispencer::Start() {
  SetDefaultIncome();
  // The income always runs in kings mode, whatever the scene's mode.
  Initialize(GameMode::KingsMode);
}

void GoldDispencer::SetDefaultIncome() {
  for (const engine::Ref<Faction>& ref : SettingsLoader::GetSettings().Factions) {
    if (Faction* faction = ref.Get()) {
      faction->GoldRegenerationDuration = Faction::DefaultGoldRegenerationDuration();
      faction->GoldRegenerationAmount = Faction::DefaultGoldRegenerationAmount();
    }
  }
}

void GoldDispencer::Initialize(GameMode mode) {
  gameMode = mode;
  GameSettings& settings = SettingsLoader::GetSettings();
  factions = settings.Factions;
  if (GameState* state = settings.gameState.Get()) {
    // The callbacks capture this, so both connections are kept as members and dropped in
    // OnDisable. Without a game state nothing is connected and no income starts.
    m_gameStartedConnection = state->GameStarted().Connect([this] { OnGameStarted(); });
    // The result shows the gold the battle ended with: the income stops there.
    m_gameEndedConnection = state->GameEnded().Connect([this](Faction&) { StopAllRoutines(); });
  }
}

void GoldDispencer::OnDisable() {
  m_gameStartedConnection.Disconnect();
  m_gameEndedConnection.Disconnect();
}

void GoldDispencer::OnGameStarted() {
  for (const engine::Ref<Faction>& faction : factions) StartRoutine(PaymentLoop(faction));
  StartRoutine(SpeedIncreaseLoop());
}

engine::Routine GoldDispencer::PaymentLoop(engine::Ref<Faction> faction) {
  while (faction) {
    co_await engine::Wait{faction->GoldRegenerationDuration};
    // Looked up again after the wait, because the faction may be gone by then.
    if (Faction* f = faction.Get()) EconomicsHandler::TryAdd(f->GoldRegenerationAmount, *f);
  }
}

engine::Routine GoldDispencer::SpeedIncreaseLoop() {
  for (;;) {
    co_await engine::Wait{IncreaseSpeedPeriod};
    IncreaseSpeed();
  }
}

void GoldDispencer::IncreaseSpeed() {
  for (const engine::Ref<Faction>& ref : factions) {
    Faction* faction = ref.Get();
    if (!faction) continue;
    if (faction->GoldRegenerationDuration < MinShortenedDuration) return;
    // The cut compounds: at 10 percent an interval of 2 s becomes 1.8 s, then 1.62 s.
    faction->GoldRegenerationDuration *= 1.f - IncreaseGainSpeedValue(gameMode) / 100.f;
  }
}

}  // namespace game
