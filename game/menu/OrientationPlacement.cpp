/*
 * Compares the screen's revision each frame and moves the rect only when it differs from the one
 * last applied.
 */
#include "game/menu/OrientationPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void OrientationPlacement::Start() { Apply(); }

void OrientationPlacement::Update() {
  if (engine::Screen::Revision() != m_screenRevision) Apply();
}

void OrientationPlacement::Apply() {
  m_screenRevision = engine::Screen::Revision();
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const Place& place = IsPortrait(engine::Screen::Width(), engine::Screen::Height()) ? portrait : landscape;
  // Equal anchors pin the rect to a single point, so its size does not stretch with the parent.
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->anchoredPosition = place.position;
}

}  // namespace game
