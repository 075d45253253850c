#pragma once
#include "engine/core/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

// A grid that fits its children to its rectangle: square-ish for Uniform,
// Width and Height, or a fixed count of rows or columns. The fixed modes need
// `rows` or `columns` of at least 1. Cell size is stored back in `cellSize`.
class FlexibleLayoutGroup : public engine::LayoutGroup {
 public:
  enum class FitType { Uniform, Width, Height, FixedRows, FixedColumns };

  FitType fitType = FitType::Uniform;
  int rows = 1;
  int columns = 1;
  engine::Vec2 cellSize{100.f, 100.f};
  engine::Vec2 cellSpacing{0.f, 0.f};  // the base's `spacing` is a single float
  bool fitX = false;
  bool fitY = false;

  void Arrange(engine::RectTransform& self) override;
  engine::Vec2 PreferredSize(engine::RectTransform& self) override;

 private:
  void ComputeGrid(int count);
};

}  // namespace game
