/*
 * Turns clicks on one button into alternating hide and reveal events. Each change raises the
 * channel for the current mode, shows the icon for the opposite action and only then flips the
 * mode, so all three steps read the same value.
 */
#include "game/battle_ui/UiDefenceButton.h"

#include "engine/ui/Button.h"
#include "game/battle_ui/UiEvents.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UiDefenceButton::Start() {
  button = GetGameObject().GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) m_click = b->onClick.Connect([this] { ChangeMode(); });
}

void UiDefenceButton::ChangeMode() {
  StopAllRoutines();
  UiEvents& events = UiEvents::GetOrCreate();
  const std::shared_ptr<VoidEvent>& channel = hideMode ? events.revealMiners : events.hideMiners;
  if (channel) channel->Raise();
  SetShown(revealButton, !hideMode);
  SetShown(hideButton, hideMode);
  hideMode = !hideMode;
}

}  // namespace game
