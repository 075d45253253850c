#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// A row (horizontal) or column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  // Sizes children to their preferred size along each axis.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Hands out the spare room (to sizes when controlled, else to the gaps).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Arrange(RectTransform& self) override;
  Vec2 PreferredSize(RectTransform& self) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

 private:
  bool m_vertical;
};

}  // namespace engine
