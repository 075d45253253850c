/*
 * Turns anchors, pivot, offset and size into two stored results: a rectangle about the pivot and a
 * matrix from it to screen pixels. PlaceAsRoot starts the chain and PlaceIn continues it from the
 * parent's two results, so a parent must be placed before its children. The screen queries read
 * just these results, so a changed anchor or size has no effect on them until the next placement.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

// A function-local static is initialised on first use, so the count is valid even for a
// RectTransform made during static initialisation.
std::uint64_t& RectTransform::Made() {
  static std::uint64_t made = 0;
  return made;
}

RectTransform& RectTransform::Require(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

void RectTransform::SetGraphic(Graphic* g) { m_graphic = g; }
void RectTransform::SetCanvasGroup(CanvasGroup* g) { m_group = g; }
void RectTransform::SetLayoutGroup(LayoutGroup* g) { m_layout = g; }
void RectTransform::SetLayoutElement(LayoutElement* e) { m_element = e; }
void RectTransform::SetSizeFitter(ContentSizeFitter* f) { m_fitter = f; }
void RectTransform::SetMask(RectMask* m) { m_mask = m; }

void RectTransform::SetAnchoredRect(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(Vec2 minInset, Vec2 maxInset) {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  // With pivot p the rectangle spans [min + minInset, max - maxInset].
  sizeDelta = {-(minInset.x + maxInset.x), -(minInset.y + maxInset.y)};
  // Example for x: parent width 100, insets 10 and 30, pivot 0.5. The size delta is -40, so the
  // width is 60; the offset is 5 - 15 = -10, so the pivot sits at 40 and the rectangle spans 10 to
  // 70.
  anchoredPosition = {minInset.x * (1.f - pivot.x) - maxInset.x * pivot.x,
                      minInset.y * (1.f - pivot.y) - maxInset.y * pivot.y};
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::ChildRect(std::size_t index) {
  const Transform& t = GetTransform();
  if (m_childRects.size() != t.ChildCount()) m_childRects.resize(t.ChildCount());
  GameObject& child = t.Child(index).GetGameObject();
  Ref<RectTransform>& cached = m_childRects[index];
  // Children move, come and go: the entry counts only while it is this child's.
  if (RectTransform* known = cached.Get(); known && &known->GetGameObject() == &child) return known;
  // A null result is stored too but never passes the check above, so a child without a
  // RectTransform is searched again on each call.
  RectTransform* found = child.GetComponent<RectTransform>();
  cached = found;
  return found;
}

void RectTransform::PlaceIn(const Rect& p, const Matrix2D& parentToScreen) {
  const Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  const Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  const Vec2 span = aMax - aMin;
  // A negative size delta larger than the anchors' span gives an empty rectangle, not an inverted
  // one.
  const Vec2 size{std::max(0.f, span.x + sizeDelta.x), std::max(0.f, span.y + sizeDelta.y)};
  const Vec2 pivotPos{aMin.x + span.x * pivot.x + anchoredPosition.x, aMin.y + span.y * pivot.y + anchoredPosition.y};
  // The pivot is the local origin, which makes the rotation and scale below turn and grow the
  // rectangle about it.
  m_rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  const Transform& t = GetTransform();
  const Vec3 scale = t.LocalScale();
  // Most interface objects are unrotated: no trigonometry for them.
  const float angle = t.LocalRotation() == Quat::Identity() ? 0.f : t.LocalEulerAngles().z;
  // Points are scaled first, then rotated, then moved to the pivot's place in the parent; another
  // order would skew the shape or swing it about the parent's origin.
  Matrix2D local = Matrix2D::Translation(pivotPos);
  if (angle != 0.f) local = local * Matrix2D::Rotation(angle);
  if (scale.x != 1.f || scale.y != 1.f) local = local * Matrix2D::Scale({scale.x, scale.y});
  m_toScreen = parentToScreen * local;
  m_laidOut = true;
}

void RectTransform::PlaceAsRoot(const Rect& localRect, const Matrix2D& toScreen) {
  m_rect = localRect;
  m_toScreen = toScreen;
  m_laidOut = true;
}

Rect RectTransform::ScreenRect() const {
  // All four corners are needed, since under rotation any of them can be the outermost.
  const Vec2 corners[4] = {m_toScreen.Apply(m_rect.Min()), m_toScreen.Apply({m_rect.x + m_rect.width, m_rect.y}),
                           m_toScreen.Apply(m_rect.Max()), m_toScreen.Apply({m_rect.x, m_rect.y + m_rect.height})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return m_toScreen.Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  if (!m_laidOut) return false;
  // Testing in local space follows the rotated rectangle itself, not its bounding box. Edges count
  // as inside.
  const Vec2 local = ScreenToLocal(screen);
  return local.x >= m_rect.x && local.y >= m_rect.y && local.x <= m_rect.x + m_rect.width &&
         local.y <= m_rect.y + m_rect.height;
}

}  // namespace engine
