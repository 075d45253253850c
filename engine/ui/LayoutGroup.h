#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

// Places the active children of its object. Children are anchored at the
// group's top-left corner and given their position and size each layout pass,
// so their own anchor fields are overwritten.
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Layout pass: writes the children's rectangles.
  virtual void Arrange(RectTransform& self) = 0;
  // Size in canvas units that holds all children.
  virtual Vec2 PreferredSize(RectTransform& self) = 0;

  // A child's preferred size: its LayoutElement, else its own layout group,
  // else its current size.
  static Vec2 PreferredSizeOf(RectTransform& rect);
  // Its size as it stands: sizeDelta when its anchors meet, else its last laid-out size.
  static Vec2 CurrentSizeOf(const RectTransform& rect);

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Active children that take part in layout, in order (kept between passes).
  const std::vector<RectTransform*>& CollectChildren(RectTransform& self);
  // Puts `child` at (x, yFromTop) from the group's top-left corner with size (w, h).
  static void Place(RectTransform& child, float x, float yFromTop, float w, float h);

 private:
  std::vector<RectTransform*> m_children;
};

}  // namespace engine
