/*
 * Turns pointer positions into a stick value and a handle offset. Press and drag go through
 * MoveTo, which limits the offset to the radius; SetValue then moves the handle, stores the value
 * and raises the event. Release sends zeros through SetValue.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenJoystick::Awake() { RectTransform::Require(GetGameObject()); }

void OnScreenJoystick::MoveTo(Vec2 screen) {
  RectTransform* base = GetGameObject().GetComponent<RectTransform>();
  if (!base || !base->LaidOut() || radius <= 0.f) return;
  // Offset from the base's centre in its own canvas units.
  const Vec2 local = base->ScreenToLocal(screen) - base->LocalRect().Center();
  Vec2 offset = local;
  if (offset.Length() > radius) offset = offset.Normalized() * radius;
  Vec2 value = offset / radius;
  // With radius 100 and dead zone 0.1, an offset of 5 gives 0.05 and reports zero, while the
  // handle still moves by 5.
  if (value.Length() < deadZone) value = {};
  SetValue(value, offset);
}

void OnScreenJoystick::SetValue(Vec2 value, Vec2 handleOffset) {
  if (RectTransform* h = handle.Get()) {
    h->anchorMin = h->anchorMax = {0.5f, 0.5f};
    h->anchoredPosition = handleOffset;
  }
  // Checked after the handle moves, since the handle can move while the value stays the same.
  if (value == m_value) return;
  m_value = value;
  onValueChanged.Raise(m_value);
}

void OnScreenJoystick::OnPointerDown(PointerEventData& data) {
  m_held = true;
  MoveTo(data.position);
}

void OnScreenJoystick::OnDrag(PointerEventData& data) {
  if (m_held) MoveTo(data.position);
}

void OnScreenJoystick::OnPointerUp(PointerEventData&) {
  m_held = false;
  SetValue({}, {});
}

// Clears the state directly, without raising onValueChanged or moving the handle.
void OnScreenJoystick::OnDisable() {
  m_held = false;
  m_value = {};
}

}  // namespace engine
