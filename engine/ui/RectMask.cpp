/*
 * Registers the mask with its object's RectTransform, adding one if missing, and unregisters on
 * destruction unless another mask has replaced it.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() { RectTransform::Require(GetGameObject()).SetMask(this); }

void RectMask::OnDestroy() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetMask() == this) {
    rect->SetMask(nullptr);
  }
}

}  // namespace engine
