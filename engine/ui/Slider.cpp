/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle.
 * Pointer input becomes a fraction of the track, then a value, and goes through Set like a call
 * from code, so clamping, rounding and the change event are handled in one place. Set refreshes
 * the visuals before it raises the event, so listeners find them up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  RefreshVisuals();
}

float Slider::ClampValue(float value) const {
  // Limits given in the wrong order still form a valid range.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = Mathf::Clamp(value, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float v = ClampValue(value);
  if (v == m_value) {
    // The visuals are refreshed even for an equal value, since the limits or direction may have
    // changed. No event is raised.
    RefreshVisuals();
    return;
  }
  m_value = v;
  RefreshVisuals();
  if (notify) onValueChanged.Raise(m_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  // An empty range has no fraction to compute and counts as 0.
  if (maxValue == minValue) return 0.f;
  return Mathf::InverseLerp(minValue, maxValue, m_value);
}

// With limits 10 and 20, 0.25 gives 12.5, which becomes 13 when wholeNumbers is set.
void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::RefreshVisuals() {
  const float n = NormalizedValue();
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    // Both anchors are reset first, so a change of direction leaves nothing behind from the old
    // axis or end.
    fill->anchorMin = {0.f, 0.f};
    fill->anchorMax = {1.f, 1.f};
    float& lo = axis == 0 ? fill->anchorMin.x : fill->anchorMin.y;
    float& hi = axis == 0 ? fill->anchorMax.x : fill->anchorMax.y;
    if (reversed) {
      // At 0.25 a reversed fill covers 0.75 to 1 of its parent, a normal one 0 to 0.25.
      lo = 1.f - n;
    } else {
      hi = n;
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.f - n : n;
    if (axis == 0) {
      // Equal anchors along the axis keep the handle's own length there, while across it the
      // handle stretches with its parent.
      handle->anchorMin = {at, 0.f};
      handle->anchorMax = {at, 1.f};
    } else {
      handle->anchorMin = {0.f, at};
      handle->anchorMax = {1.f, at};
    }
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  // The fill's parent spans the whole track; without one the slider's own rectangle does.
  RectTransform* track = fillRect ? fillRect->ParentRect() : nullptr;
  if (!track) track = GetGameObject().GetComponent<RectTransform>();
  if (!track || !track->LaidOut()) return;
  const Vec2 local = track->ScreenToLocal(data.position);
  const engine::Rect r = track->LocalRect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float t = horizontal ? (r.width > 0.f ? (local.x - r.x) / r.width : 0.f)
                       : (r.height > 0.f ? (local.y - r.y) / r.height : 0.f);
  t = Mathf::Clamp01(t);
  // The fraction was measured from the left or bottom, so reversed directions count from the other
  // end, matching RefreshVisuals.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // The value jumps to the pointer on the press itself, before any drag.
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
