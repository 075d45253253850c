/*
 * Moves the match forward one state at a time and tells listeners and factions about it. A Raise
 * call made in the wrong state returns without effect, so GameStarted and GameEnded go out at most
 * once per object. Nothing leads out of MainMenu: the state given to the constructor decides
 * whether a battle can start.
 */
#include "game/match/GameState.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameSettings.h"
#include "game/match/Faction.h"

namespace game {

GameState::GameState(States startState, GameSettings& settings, bool isTutorial)
    : m_settings(settings), m_current(startState), m_isTutorial(isTutorial) {}

void GameState::RaiseLoadFinished() {
  if (m_current == States::Game || m_current == States::GameEnded) return;
  m_loadFinished.Raise();
}

void GameState::RaiseGameStarted() {
  if (m_current != States::PreGame) return;
  if (GameSettings* settings = m_settings.Get()) {
    for (const engine::Ref<Faction>& faction : settings->Factions) {
      if (faction) faction->SetStayAtIdle(false);
    }
  }
  m_current = States::Game;
  m_gameStarted.Raise();
}

Faction* GameState::ChooseWinner(const Faction& loser) const {
  const GameSettings* settings = m_settings.Get();
  if (!settings || settings->Factions.empty()) return nullptr;
  Faction* first = settings->Factions[0].Get();
  if (first != &loser) return first;
  return settings->Factions.size() > 1 ? settings->Factions[1].Get() : nullptr;
}

void GameState::RaiseGameEnded(Faction& loserFaction) {
  if (m_current != States::Game) return;
  Faction* winner = ChooseWinner(loserFaction);
  // Set before anything is raised, so a handler that calls RaiseGameEnded again is turned away by
  // the check at the top and the first loser stands.
  m_current = States::GameEnded;
  if (winner) {
    m_gameEnded.Raise(*winner);
    winner->RaiseFactionWin();
  } else {
    engine::Log::Error("The match ended without a winner faction");
  }
  loserFaction.RaiseFactionLose();
  // A battle's end is a good moment to refresh the store's last good copy: the player has just played.
  engine::PreferenceStore::SaveSharedLastGood();
}

}  // namespace game
