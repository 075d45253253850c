#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in equal cells, filled row by row from the top-left corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100.f, 100.f};
  Vec2 cellSpacing{0.f, 0.f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self) override;
  Vec2 PreferredSize(RectTransform& self) override;
  // Columns the grid uses for `count` children in a rectangle `width` wide.
  int Columns(int count, float width) const;
};

}  // namespace engine
