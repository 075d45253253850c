#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: dragging (or the mouse wheel) moves `content` inside
// `viewport` (its own rectangle when unset; give it a RectMask to clip).
// Content smaller than the viewport sits at its top-left corner.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of speed kept after one second
  float scrollSensitivity = 40.f;   // canvas units per wheel step
  Event<Vec2> onValueChanged;

  // (0, 0) shows the bottom-left end of the content, (1, 1) the top-right.
  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return m_velocity; }
  // Canvas units per second the content glides at once let go (a fling); inertia damps it.
  void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
  void StopMovement() { m_velocity = {}; }
  // Moves the content by `delta` as if it had always stood there: a drag in
  // progress and the measured speed carry on (endless strips recycling pages).
  void ShiftContent(Vec2 delta);
  bool IsDragging() const { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;

 private:
  RectTransform* ViewRect();
  // Lays out the canvas so bounds reflect the content's current position.
  void RefreshLayout();
  // Content and viewport bounds in the viewport's local units.
  bool Bounds(engine::Rect& view, engine::Rect& contentBounds);
  // Shift that would bring the content, moved by `delta`, back within bounds.
  Vec2 OffsetFor(Vec2 delta);
  void SetContentPosition(Vec2 position);

  bool m_dragging = false;
  Vec2 m_pointerStart;
  Vec2 m_contentStart;
  Vec2 m_velocity;
  Vec2 m_previousPosition;
  bool m_hasPrevious = false;
};

}  // namespace engine
