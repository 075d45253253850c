/*
 * Builds the match result screen, hidden, on a canvas of its own: a dimming sheet, a board with
 * the result title, and two buttons that call back into BattleEndPanel. The panel component sits
 * on the canvas and is handed the title and the sheet.
 */
#include "game/content/BattleEndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleEndPanel.h"
#include "game/content/UiBuilder.h"

namespace game {

BattleEndPanel& BuildBattleEndScreen(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Battle End Canvas", 50);
  auto& end = canvas.AddComponent<BattleEndPanel>();
  engine::GameObject& dim = UiBuilder::Child(canvas, "End Panel");
  engine::RectTransform::Require(dim).Stretch();
  dim.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};  // also keeps taps off the field
  engine::Image& board =
      UiBuilder::Panel(dim, "Board", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 560.f}, {0.95f, 0.9f, 0.78f, 1.f});
  // Left empty here; the panel gets the label through `end.title`.
  end.title = UiBuilder::Label(board.GetGameObject(), "Result", "", {0.5f, 0.5f}, {0.f, 120.f}, {800.f, 180.f}, 130.f);
  engine::Button& again = UiBuilder::TextButton(board.GetGameObject(), "Play Again Button", "Play again",
                                                {0.5f, 0.5f}, {-200.f, -130.f}, {360.f, 140.f},
                                                {0.3f, 0.72f, 0.32f, 1.f});
  engine::Button& menu = UiBuilder::TextButton(board.GetGameObject(), "Menu Button", "Menu", {0.5f, 0.5f},
                                               {200.f, -130.f}, {360.f, 140.f}, {0.35f, 0.5f, 0.8f, 1.f});
  // The callbacks hold a Ref and look the panel up on each click, so a click does nothing if Get
  // returns null.
  engine::Ref<BattleEndPanel> panel = end;
  again.onClick.Add([panel] {
    if (BattleEndPanel* p = panel.Get()) p->PlayAgain();
  });
  menu.onClick.Add([panel] {
    if (BattleEndPanel* p = panel.Get()) p->GoToMenu();
  });
  end.panel = dim;
  // Only the sheet is switched off, after its contents are complete; the canvas with the panel
  // component stays active.
  dim.SetActive(false);
  return end;
}

}  // namespace game
