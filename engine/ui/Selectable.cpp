/*
 * Works out afresh in LateUpdate whether the control is usable and tints the target graphic to
 * match, so changes to the flag or a group need no notification. Pointer events just record the
 * press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
  RectTransform::Require(GetGameObject());
  if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    // This group's own setting has already counted; the break spares the control just the groups
    // above it.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

// A press that starts while unusable is not shown later, even if the control becomes usable
// meanwhile.
void Selectable::OnPointerDown(PointerEventData&) { m_pressed = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { m_pressed = false; }

void Selectable::OnDisable() {
  m_pressed = false;
  if (Graphic* g = targetGraphic.Get()) g->SetStateTint(Color::White());
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable()) {
    g->SetStateTint(disabledColor);
  } else {
    g->SetStateTint(m_pressed ? pressedColor : normalColor);
  }
}

}  // namespace engine
