#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A control the player can use. It is usable when its own `interactable` is
// set and every canvas group above it allows interaction; its target graphic
// is tinted to show normal, pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when unset
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.75f};

  void SetInteractable(bool value) { interactable = value; }
  // Own flag and the canvas groups above it.
  bool IsInteractable() const;
  bool IsPressed() const { return m_pressed; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool m_pressed = false;
};

}  // namespace engine
