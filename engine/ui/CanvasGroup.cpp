/*
 * Links the group to its object's RectTransform, where the canvas layout finds it; on destruction
 * it unlinks only itself, not a replacement.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() { RectTransform::Require(GetGameObject()).SetCanvasGroup(this); }

void CanvasGroup::OnDestroy() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetCanvasGroup() == this) {
    rect->SetCanvasGroup(nullptr);
  }
}

}  // namespace engine
