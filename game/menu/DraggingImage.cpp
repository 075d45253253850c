/*
 * Switches the picture on at a screen point and moves it by converting each new point into the
 * parent rectangle's local units.
 */
#include "game/menu/DraggingImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DraggingImage::Awake() { m_rect = engine::RectTransform::Require(GetGameObject()); }

void DraggingImage::Show(const engine::Sprite& picture, engine::Vec2 screen) {
  if (engine::Image* image = bgImage.Get()) image->SetSprite(picture);
  GetGameObject().SetActive(true);
  MoveTo(screen);
}

void DraggingImage::MoveTo(engine::Vec2 screen) {
  // Before Awake has run m_rect is empty, so the rectangle is looked up directly.
  engine::RectTransform* rect = m_rect ? m_rect.Get() : &engine::RectTransform::Require(GetGameObject());
  engine::RectTransform* parent = rect->ParentRect();
  if (!parent) return;
  // The conversion depends on the parent's size and place, so a parent not yet laid out gets its
  // layout first.
  if (!parent->LaidOut()) {
    if (engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>()) canvas->UpdateLayoutForScreen();
  }
  // Anchored at the parent's pivot, so the offset is the point in the parent's local units.
  rect->anchorMin = rect->anchorMax = parent->pivot;
  rect->anchoredPosition = parent->ScreenToLocal(screen);
}

void DraggingImage::Hide() { GetGameObject().SetActive(false); }

bool DraggingImage::Shown() const { return GetGameObject().ActiveSelf(); }

}  // namespace game
