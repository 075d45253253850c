/*
 * Builds the dialog that asks whether to leave the battle, and returns its LeaveBattleConfirm. A
 * full-screen dimming image holds the board with the question and two buttons, which call Leave
 * and Close on the component. The dialog is built once and starts hidden.
 */
#include "game/content/LeaveBattleDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/LeaveBattleConfirm.h"
#include "game/content/UiBuilder.h"

namespace game {

LeaveBattleConfirm& BuildLeaveBattleDialog(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Leave Battle Canvas", 60);
  // The dimming covers the notch and the home bar too; the board is centred, well clear of them.
  canvas.GetComponent<engine::Canvas>()->respectSafeArea = false;
  auto& confirm = canvas.AddComponent<LeaveBattleConfirm>();
  engine::GameObject& dim = UiBuilder::Child(canvas, "Leave Panel");
  engine::RectTransform::Require(dim).Stretch();
  dim.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.5f};  // keeps taps off the field meanwhile
  engine::Image& board =
      UiBuilder::Panel(dim, "Board", {0.5f, 0.5f}, {0.f, 0.f}, {760.f, 420.f}, {0.16f, 0.18f, 0.24f, 1.f});
  engine::Text& question = UiBuilder::Label(board.GetGameObject(), "Question", "Leave the battle?", {0.5f, 0.5f},
                                            {0.f, 90.f}, {700.f, 120.f}, 64.f);
  question.color = {1.f, 0.95f, 0.85f, 1.f};
  engine::Button& leave = UiBuilder::TextButton(board.GetGameObject(), "Leave Button", "Leave", {0.5f, 0.5f},
                                                {-170.f, -90.f}, {300.f, 130.f}, {0.78f, 0.3f, 0.26f, 1.f});
  engine::Button& stay = UiBuilder::TextButton(board.GetGameObject(), "Stay Button", "Stay", {0.5f, 0.5f},
                                               {170.f, -90.f}, {300.f, 130.f}, {0.3f, 0.68f, 0.34f, 1.f});
  // The handlers hold a Ref and check it on each click, so a click after the component is gone
  // does nothing.
  engine::Ref<LeaveBattleConfirm> ref = confirm;
  leave.onClick.Add([ref] {
    if (LeaveBattleConfirm* c = ref.Get()) c->Leave();
  });
  stay.onClick.Add([ref] {
    if (LeaveBattleConfirm* c = ref.Get()) c->Close();
  });
  // The dimming object is the part that gets shown and hidden, with the board inside it. The
  // component sits on the canvas above, so it stays active while the panel is hidden.
  confirm.panel = dim;
  dim.SetActive(false);
  return confirm;
}

}  // namespace game
