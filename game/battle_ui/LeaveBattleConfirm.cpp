/*
 * Answers the back key during a battle by opening or closing the confirmation panel. The
 * subscription lasts from OnEnable to OnDisable, and the panel's active flag is the only record of
 * being open, so there is no second state to keep in step.
 */
#include "game/battle_ui/LeaveBattleConfirm.h"

#include "engine/input/InputSystem.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/match/GameState.h"

namespace game {

bool LeaveBattleConfirm::IsOpen() const {
  const engine::GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void LeaveBattleConfirm::Open() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void LeaveBattleConfirm::Close() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void LeaveBattleConfirm::Leave() {
  Close();
  LoadingCanvas::LoadScene(SceneNames::DefaultMainMenu);
}

void LeaveBattleConfirm::OnEnable() {
  if (engine::InputSystem* input = engine::InputSystem::Find()) {
    m_back = input->BackRequested().Connect([this](bool& handled) { OnBackRequested(handled); });
  }
}

void LeaveBattleConfirm::OnDisable() { m_back.Disconnect(); }

bool LeaveBattleConfirm::BattleRunning() {
  const GameState* state = SettingsLoader::GetSettings().gameState.Get();
  return state && (state->Current() == GameState::States::PreGame || state->Current() == GameState::States::Game);
}

void LeaveBattleConfirm::OnBackRequested(bool& handled) {
  // A press that another listener has already taken must not also toggle the panel.
  if (handled) return;
  // Checked before the match state, so a panel still up when the match ends can be closed.
  if (IsOpen()) {
    Close();
    handled = true;
  } else if (BattleRunning()) {
    Open();
    handled = true;
  }
}

}  // namespace game
