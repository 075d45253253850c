/*
 * Drags, wheel steps, glides and SetNormalizedPosition each work out a wanted content position and
 * hand it to SetContentPosition, which moves the content, lays out the canvas and raises the
 * change event. Limits come from Bounds, which reads the last layout, so a move must be followed
 * by a layout before OffsetFor is asked again. During a drag LateUpdate measures the speed; after
 * release the same method spends that speed as a glide or springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Resistance past the edge: the result keeps the sign of the pull and approaches viewSize without
// reaching it. A pull of 100 in a view of 100 gives k = 1 - 1 / 1.55, so about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  const float k = 1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f);
  return k * viewSize * (overStretching < 0.f ? -1.f : 1.f);
}

// Critically damped spring towards target (the usual game "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((target - current > 0.f) == (output > target)) {  // never overshoot
    output = target;
    velocity = 0.f;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
  if (RectTransform* v = viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::RefreshLayout() {
  if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) canvas->UpdateLayoutForScreen();
}

// Returns false and leaves both outputs untouched until viewport and content exist and have been
// laid out.
bool ScrollRect::Bounds(engine::Rect& view, engine::Rect& contentBounds) {
  RectTransform* v = ViewRect();
  RectTransform* c = content.Get();
  if (!v || !c || !v->LaidOut() || !c->LaidOut()) return false;
  view = v->LocalRect();
  // Content units to screen pixels, then back into the viewport's units, so the two need not be
  // parent and child.
  const Matrix2D toView = v->LocalToScreen().Inverse() * c->LocalToScreen();
  const engine::Rect r = c->LocalRect();
  // Two opposite corners are enough while the content is not tilted against the viewport.
  const Vec2 a = toView.Apply(r.Min()), b = toView.Apply(r.Max());
  contentBounds =
      engine::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  return true;
}

// The limits are tested on the bounds as they would be after the move. Example for x: view 0 to
// 100, content -20 to 180, delta 50 gives 30 to 230, so the offset is -30 and closes the gap on
// the left. An axis that is switched off gets 0.
Vec2 ScrollRect::OffsetFor(Vec2 delta) {
  engine::Rect view, bounds;
  if (movementType == MovementType::Unrestricted || !Bounds(view, bounds)) return {};
  bounds.x += delta.x;
  bounds.y += delta.y;
  Vec2 offset;
  if (horizontal) {
    if (bounds.width <= view.width) {
      offset.x = view.x - bounds.x;
    } else if (bounds.x > view.x) {
      offset.x = view.x - bounds.x;
    } else if (bounds.x + bounds.width < view.x + view.width) {
      offset.x = view.x + view.width - (bounds.x + bounds.width);
    }
  }
  if (vertical) {
    const float viewTop = view.y + view.height, top = bounds.y + bounds.height;
    // Short content is held at the top, where y is largest, whereas x above is held at the left
    // edge.
    if (bounds.height <= view.height) {
      offset.y = viewTop - top;
    } else if (bounds.y > view.y) {
      offset.y = view.y - bounds.y;
    } else if (top < viewTop) {
      offset.y = viewTop - top;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // An unchanged position costs no layout and raises no event, which matters because LateUpdate
  // comes here each frame when no drag is on.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  // The layout must come before the event, since NormalizedPosition reads the laid-out bounds.
  RefreshLayout();
  onValueChanged.Raise(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
  engine::Rect view, bounds;
  if (!Bounds(view, bounds)) return {};
  const float spareX = bounds.width - view.width, spareY = bounds.height - view.height;
  // The part of the overflow hidden to the left or below. View 0 to 100 and content -50 to 250
  // leave 200 spare, so x is 50 / 200 = 0.25. Content that fits reports 0.
  return {spareX > 0.f ? (view.x - bounds.x) / spareX : 0.f, spareY > 0.f ? (view.y - bounds.y) / spareY : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RefreshLayout();
  engine::Rect view, bounds;
  RectTransform* c = content.Get();
  if (!c || !Bounds(view, bounds)) return;
  const float spareX = bounds.width - view.width, spareY = bounds.height - view.height;
  Vec2 target = c->anchoredPosition;
  // The inverse of NormalizedPosition: 0.25 of 200 spare wants the content's left edge at -50, and
  // the target moves by the difference from where it is now.
  if (horizontal && spareX > 0.f) target.x += (view.x - spareX * Mathf::Clamp01(position.x)) - bounds.x;
  if (vertical && spareY > 0.f) target.y += (view.y - spareY * Mathf::Clamp01(position.y)) - bounds.y;
  m_velocity = {};
  SetContentPosition(target);
}

void ScrollRect::ShiftContent(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  c->anchoredPosition += delta;
  // Both remembered positions move along, or the next OnDrag would undo the shift and LateUpdate
  // would measure it as speed. No change event is raised.
  m_contentStart += delta;
  m_previousPosition += delta;
  RefreshLayout();
}

// A press stops a running glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = ViewRect();
  if (!v || !content) return;
  RefreshLayout();
  // From the press, not from where the drag threshold was crossed: the content stays under the finger.
  m_pointerStart = v->ScreenToLocal(data.pressPosition);
  m_contentStart = content->anchoredPosition;
  m_dragging = true;
  m_hasPrevious = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = ViewRect();
  if (!m_dragging || !v || !content) return;
  const Vec2 pointer = v->ScreenToLocal(data.position);
  // Worked out from the start of the drag, not by adding up deltas, so no error builds up over a
  // long drag.
  Vec2 position = m_contentStart + (pointer - m_pointerStart);
  const Vec2 offset = OffsetFor(position - content->anchoredPosition);
  // The full offset puts the content on its limit; Elastic then gives part of the overshoot back.
  // An offset of -100 in a view of 100 ends about 35.5 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    engine::Rect view = v->LocalRect();
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!content) return;
  RefreshLayout();
  Vec2 delta = data.scrollDelta;
  delta.y = -delta.y;  // wheel up shows what lies above
  // A view that scrolls on one axis takes the stronger wheel axis, so either wheel direction
  // works.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += OffsetFor(position - content->anchoredPosition);
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::UnscaledDeltaTime();
  // A zero time step would divide by zero in the speed measurement below.
  if (dt <= 0.f) return;
  Vec2 position = c->anchoredPosition;
  if (!m_dragging) {
    const Vec2 offset = OffsetFor({});
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? m_velocity.x : m_velocity.y;
      const float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0.f) {
        p = SmoothDamp(p, p + off, v, elasticity, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
      } else if (inertia) {
        // Raising to dt makes the damping independent of frame rate: 1000 units per second become
        // 135 after one second at the default rate.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
        p += v * dt;
      } else {
        v = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) position += OffsetFor(position - c->anchoredPosition);
    SetContentPosition(position);
  } else if (inertia && m_hasPrevious) {
    const Vec2 speed = (position - m_previousPosition) / dt;
    // Blends the new speed in over several frames, so one uneven frame does not decide the fling.
    // At 1/60 s a sixth is taken; the cap stops long frames from overshooting.
    const float k = std::min(1.f, dt * 10.f);
    m_velocity = m_velocity + (speed - m_velocity) * k;
  }
  // Read back from the content, as SetContentPosition may have kept a locked axis where it was.
  m_previousPosition = c->anchoredPosition;
  m_hasPrevious = true;
}

}  // namespace engine
