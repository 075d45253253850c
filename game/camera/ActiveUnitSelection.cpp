/*
 * Shows a marker at a chosen unit and turns presses of its world button into requests. Start puts
 * a KillButton on clearButton and connects it; a press then raises the delete and close events for
 * whoever listens.
 */
#include "game/camera/ActiveUnitSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/camera/KillButton.h"

namespace game {

void ActiveUnitSelection::Start() {
  engine::GameObject* button = clearButton.Get();
  if (!button) {
    engine::Log::Error("ActiveUnitSelection has no clear button", &GetGameObject());
    return;
  }
  auto& kill = button->AddComponent<game::KillButton>();
  m_killPressed = kill.onPressed.Connect([this] { KillButton(); });
}

void ActiveUnitSelection::Initialize(engine::Component& unit, float modelHeight) {
  m_activeUnit = unit;
  // With minSize 1.3, a height of 3.6 gives scale 2, while 1.8 gives 1 and is raised to 1.3.
  const float size = std::max(modelHeight / kHeightAtScaleOne, minSize);
  engine::Transform& tr = GetTransform();
  tr.SetLocalScale({size, size, size});
  tr.SetPosition(unit.GetTransform().Position());
  GetGameObject().SetActive(true);
}

void ActiveUnitSelection::Hide() {
  GetGameObject().SetActive(false);
  m_activeUnit = nullptr;
}

engine::Component* ActiveUnitSelection::ActiveUnit() const {
  engine::Component* unit = m_activeUnit.Get();
  // Placed units go back to a pool rather than die: an inactive one is gone too.
  return unit && unit->GetGameObject().ActiveInHierarchy() ? unit : nullptr;
}

void ActiveUnitSelection::KillButton() {
  // A unit that is gone is skipped, but the window is still asked to close.
  if (engine::Component* unit = ActiveUnit()) DeleteUnitRequested.Raise(*unit);
  CloseCardWindowRequested.Raise();
}

}  // namespace game
