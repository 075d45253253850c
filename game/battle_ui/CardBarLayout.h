#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class RectTransform;
}

namespace game {

// Lays the battle's cards out in rows along the bottom edge, centred, the
// first row lowest. A row holds as many cards as fit between the controls at
// its sides; the cards shrink towards a readable, finger-sized minimum before
// another row is needed, and every card keeps one size. Rows above the first
// stay between the side controls when they fit there; otherwise `raised` (the
// controls above the bar) is lifted over them, as on a phone held upright.
class CardBarLayout : public engine::LayoutGroup {
 public:
  struct Plan {
    int perRow = 1;
    int rows = 0;
    float scale = 1.f;  // of every card
    float lift = 0.f;   // canvas units the raised controls go up by
  };

  engine::Vec2 cardSize{150.f, 190.f};
  int maxPerRow = 8;
  float bottomMargin = 0.f;
  // Canvas units kept clear at each side of the first row, and of the rows above it.
  float firstRowSideClearance = 0.f;
  float upperRowsSideClearance = 0.f;
  // Cards never shrink below this fraction of their size, nor below this many screen pixels wide.
  float minScale = 0.8f;
  float minCardPixels = 50.f;
  engine::Ref<engine::RectTransform> raised;  // optional; stretched over the canvas

  // For `count` cards on a bar `width` canvas units wide at `pixelsPerUnit` screen pixels per unit.
  Plan PlanFor(int count, float width, float pixelsPerUnit) const;
  // As last laid out.
  const Plan& LastPlan() const { return m_plan; }

  void Arrange(engine::RectTransform& self) override;
  engine::Vec2 PreferredSize(engine::RectTransform& self) override;

 private:
  int PerRowAt(float room, float scale) const;
  float ScaleToFit(int perRow, float room) const;
  float RowWidth(int cards, float scale) const;
  bool UpperRowsFitBetweenControls(const Plan& plan, int count, float width) const;
  engine::Vec2 CardCentre(int index, int count, const Plan& plan) const;
  void LiftRaisedControls(float lift);

  Plan m_plan;
};

}  // namespace game
