/*
 * Registers the element on its object's RectTransform, where LayoutGroup looks it up, and clears
 * that slot on destruction only while it still holds this element.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Awake() { RectTransform::Require(GetGameObject()).SetLayoutElement(this); }

void LayoutElement::OnDestroy() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetLayoutElement() == this) {
    rect->SetLayoutElement(nullptr);
  }
}

}  // namespace engine
