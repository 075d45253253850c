#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/ui/Matrix2D.h"

namespace engine {

class GameObject;
class Graphic;
class CanvasGroup;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class RectMask;
class Canvas;

// The rectangle of an interface object, placed in its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), the
// pivot's offset from the anchors and a size added to the anchors' span.
// Units are canvas units (reference pixels of a 1920 x 1080 screen for a
// screen canvas). The object's Transform adds scale (x, y) and rotation about z.
//
// Like every interface component it needs nothing drawn to work: tests may
// place objects and ask for their screen rectangles headless.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};

  RectTransform() { ++Made(); }
  // How many were ever made: a cache of "no RectTransform here" holds while this stays put.
  static std::uint64_t MadeCount() { return Made(); }

  // The RectTransform of `object`, added when missing.
  static RectTransform& Require(GameObject& object);

  // Anchors both at `anchor` (a point of the parent) with this size.
  void SetAnchoredRect(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretches over the parent, inset by the margins (left, bottom) and (right, top).
  void Stretch(Vec2 minInset = {}, Vec2 maxInset = {});

  // Results of the last layout pass of its canvas.
  const Rect& LocalRect() const { return m_rect; }              // about the pivot, canvas units
  const Matrix2D& LocalToScreen() const { return m_toScreen; }  // to y-up screen pixels
  Rect ScreenRect() const;                                      // bounding box in screen pixels
  bool ContainsScreenPoint(Vec2 screen) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool LaidOut() const { return m_laidOut; }

  RectTransform* ParentRect() const;
  // The RectTransform of the child at `index` (< its transform's ChildCount()), or
  // null. Remembered, since every layout pass asks for every child.
  RectTransform* ChildRect(std::size_t index);
  // Interface components register here so a layout pass finds them without searching.
  Graphic* GetGraphic() const { return m_graphic.Get(); }
  CanvasGroup* GetCanvasGroup() const { return m_group.Get(); }
  LayoutGroup* GetLayoutGroup() const { return m_layout.Get(); }
  LayoutElement* GetLayoutElement() const { return m_element.Get(); }
  ContentSizeFitter* GetSizeFitter() const { return m_fitter.Get(); }
  RectMask* GetMask() const { return m_mask.Get(); }

  void SetGraphic(Graphic* g);
  void SetCanvasGroup(CanvasGroup* g);
  void SetLayoutGroup(LayoutGroup* g);
  void SetLayoutElement(LayoutElement* e);
  void SetSizeFitter(ContentSizeFitter* f);
  void SetMask(RectMask* m);

  // Layout pass: places this rectangle in its parent's.
  void PlaceIn(const Rect& parentLocalRect, const Matrix2D& parentToScreen);
  // Layout pass for a canvas root: the rectangle and matrix are given.
  void PlaceAsRoot(const Rect& localRect, const Matrix2D& toScreen);

 private:
  static std::uint64_t& Made();

  Rect m_rect;
  Matrix2D m_toScreen;
  bool m_laidOut = false;
  Ref<Graphic> m_graphic;
  Ref<CanvasGroup> m_group;
  Ref<LayoutGroup> m_layout;
  Ref<LayoutElement> m_element;
  Ref<ContentSizeFitter> m_fitter;
  Ref<RectMask> m_mask;
  std::vector<Ref<RectTransform>> m_childRects;  // by child index; checked against the child on use
};

}  // namespace engine
