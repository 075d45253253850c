#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A thumb stick drawn in the interface: put it on an object with an Image
// (the base) and give it a child `handle`. Pressing and dragging inside the
// base moves the handle up to `radius` canvas units from the centre; Value()
// is that offset as -1..1 per axis (zero inside the dead zone).
class OnScreenJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Ref<RectTransform> handle;
  float radius = 100.f;
  float deadZone = 0.1f;  // share of the radius
  Event<Vec2> onValueChanged;

  Vec2 Value() const { return m_value; }
  bool IsHeld() const { return m_held; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  void MoveTo(Vec2 screen);
  void SetValue(Vec2 value, Vec2 handleOffset);

  Vec2 m_value;
  bool m_held = false;
};

}  // namespace engine
