#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue shown by a fill rectangle (its
// anchors follow the value) and an optional handle. The value works headless:
// setting it moves the fill's anchors at once.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float Value() const { return m_value; }
  // Clamps (and rounds with wholeNumbers); raises onValueChanged when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  // Re-applies the value to the fill and handle (after changing them).
  void RefreshVisuals();

  void Awake() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  float ClampValue(float value) const;
  void SetFromPointer(const PointerEventData& data);
  void Set(float value, bool notify);

  float m_value = 0.f;
};

}  // namespace engine
