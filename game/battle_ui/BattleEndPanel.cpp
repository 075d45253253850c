/*
 * Hides the panel on waking, shows it with the win or loss text when the end title is requested,
 * and leaves through the loading canvas for the same map or the menu.
 */
#include "game/battle_ui/BattleEndPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/camera/BattleTitles.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"

namespace game {

void BattleEndPanel::Awake() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void BattleEndPanel::OnEnable() {
  // The callback holds a bare this, so OnDisable must drop the connection before the component
  // goes.
  m_endTitle = BattleTitles::EndTitleRequested().Connect([this](bool isWin) { Show(isWin); });
}

void BattleEndPanel::OnDisable() { m_endTitle.Disconnect(); }

void BattleEndPanel::Show(bool isWin) {
  if (engine::Text* t = title.Get()) t->SetText(isWin ? WinText : LossText);
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

// Also false when no panel is bound.
bool BattleEndPanel::Shown() const {
  const engine::GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void BattleEndPanel::PlayAgain() {
  const std::string map = GetGameObject().GetScene().Name();  // copied: the load replaces the scene
  LoadingCanvas::LoadScene(map);
}

void BattleEndPanel::GoToMenu() { LoadingCanvas::LoadScene(SceneNames::DefaultMainMenu); }

}  // namespace game
