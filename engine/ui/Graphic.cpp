/*
 * Links a graphic to its RectTransform for drawing and hit tests, and unlinks it on destruction if
 * it is still the one set.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() { return RectTransform::Require(GetGameObject()); }

void Graphic::Awake() { GetRectTransform().SetGraphic(this); }

void Graphic::OnDestroy() {
  if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetGraphic() == this) {
    rect->SetGraphic(nullptr);
  }
}

// By default, the size it already has.
Vec2 Graphic::PreferredSize() { return GetRectTransform().LocalRect().Size(); }

}  // namespace engine
