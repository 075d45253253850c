/*
 * Lays children out in a single line, with one algorithm for rows and columns: m_vertical picks
 * which axis is main (along the line) and which is cross. Arrange first sums the main sizes and
 * gaps to find the spare room, then walks a cursor along the line and places each child.
 * PreferredSize adds up sizes along the main axis and takes the largest across.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
  const auto& children = CollectChildren(self);
  if (children.empty()) return;
  const Vec2 area{self.LocalRect().width - padding.left - padding.right,
                  self.LocalRect().height - padding.top - padding.bottom};
  const int axis = m_vertical ? 1 : 0;
  const bool controlMain = m_vertical ? childControlHeight : childControlWidth;
  const bool controlCross = m_vertical ? childControlWidth : childControlHeight;
  const bool expandMain = m_vertical ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = m_vertical ? childForceExpandWidth : childForceExpandHeight;
  const float mainArea = axis ? area.y : area.x, crossArea = axis ? area.x : area.y;

  float used = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    const Vec2 s = controlMain ? PreferredSizeOf(*c) : CurrentSizeOf(*c);
    used += axis ? s.y : s.x;
  }
  // Clamped at zero, so children that overflow keep their sizes and run past the end.
  const float spare = std::max(0.f, mainArea - used);
  const float n = static_cast<float>(children.size());
  // Three children of 50 with gaps of 10 in an area of 260 use 170 and spare 90: controlled
  // children grow by 30 each, otherwise the two gaps widen by 45 each. A lone uncontrolled child
  // has no gap to widen.
  const float growEach = expandMain && controlMain ? spare / n : 0.f;
  const float gapExtra = expandMain && !controlMain && n > 1.f ? spare / (n - 1.f) : 0.f;
  const float alignMain = axis ? AnchorFractionFromTop(childAlignment) : AnchorFractionX(childAlignment);
  const float alignCross = axis ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  // Expanding children start at the near edge; otherwise the whole line is shifted by the
  // alignment.
  float cursor = expandMain ? 0.f : spare * alignMain;

  for (RectTransform* c : children) {
    const Vec2 preferred = PreferredSizeOf(*c);
    const Vec2 current = CurrentSizeOf(*c);
    float mainSize = (controlMain ? (axis ? preferred.y : preferred.x) : (axis ? current.y : current.x)) + growEach;
    float crossSize =
        controlCross ? (expandCross ? crossArea : (axis ? preferred.x : preferred.y)) : (axis ? current.x : current.y);
    const float crossOffset = (crossArea - crossSize) * alignCross;
    if (axis) {
      Place(*c, padding.left + crossOffset, padding.top + cursor, crossSize, mainSize);
    } else {
      Place(*c, padding.left + cursor, padding.top + crossOffset, mainSize, crossSize);
    }
    cursor += mainSize + spacing + gapExtra;
  }
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
  const auto& children = CollectChildren(self);
  float main = 0.f, cross = 0.f;
  for (RectTransform* c : children) {
    const Vec2 s = PreferredSizeOf(*c);
    main += m_vertical ? s.y : s.x;
    cross = std::max(cross, m_vertical ? s.x : s.y);
  }
  // The empty check matters because size() is unsigned: 0 - 1 would wrap to a huge count.
  if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
  const float padMain = m_vertical ? padding.top + padding.bottom : padding.left + padding.right;
  const float padCross = m_vertical ? padding.left + padding.right : padding.top + padding.bottom;
  return m_vertical ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

}  // namespace engine
