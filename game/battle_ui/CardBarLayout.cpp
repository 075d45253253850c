/*
 * Plans rows and one common scale for the cards, then places each child from that plan. PlanFor
 * does the sizing from the card count, bar width and screen density, and both Arrange and
 * PreferredSize go through it. Arrange alone stores the plan, which CardCentre and the lift of the
 * raised controls then follow.
 */
#include "game/battle_ui/CardBarLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// n cards need n widths and n - 1 gaps, hence the extra spacing added to the room. With room 1000,
// width 150 and spacing 10, 1010 / 160 gives 6. At least one card is placed even if it does not
// fit.
int CardBarLayout::PerRowAt(float room, float scale) const {
  const float step = cardSize.x * scale + spacing;
  const int fit = step > 0.f ? static_cast<int>(std::floor((room + spacing) / step)) : 1;
  return std::clamp(fit, 1, std::max(1, maxPerRow));
}

float CardBarLayout::ScaleToFit(int perRow, float room) const {
  const float gaps = spacing * static_cast<float>(perRow - 1);
  return (room - gaps) / (cardSize.x * static_cast<float>(perRow));
}

float CardBarLayout::RowWidth(int cards, float scale) const {
  return cardSize.x * scale * static_cast<float>(cards) + spacing * static_cast<float>(std::max(0, cards - 1));
}

bool CardBarLayout::UpperRowsFitBetweenControls(const Plan& plan, int count, float width) const {
  // The fullest row above the first: 10 cards at 7 per row leave 3, while 20 leave a full 7.
  const int widest = std::min(plan.perRow, count - plan.perRow);
  return RowWidth(widest, plan.scale) <= width - 2.f * upperRowsSideClearance;
}

CardBarLayout::Plan CardBarLayout::PlanFor(int count, float width, float pixelsPerUnit) const {
  Plan plan;
  if (count <= 0) return plan;
  const float room = width - 2.f * firstRowSideClearance;
  const float fingerScale = pixelsPerUnit > 0.f ? minCardPixels / (pixelsPerUnit * cardSize.x) : 1.f;
  // The larger minimum wins: at 0.4 pixels per unit, 50 / (0.4 * 150) gives 0.83, above 0.8. The
  // cap at 1 keeps the clamp bounds below in order.
  const float smallest = std::min(1.f, std::max(minScale, fingerScale));
  const int wanted = std::min(count, std::max(1, maxPerRow));
  plan.perRow = std::min(count, PerRowAt(room, 1.f));
  // Shrink before wrapping, down to the smallest readable card.
  if (plan.perRow < wanted) plan.perRow = std::min(count, PerRowAt(room, smallest));
  // Grows the cards back to fill the row: 7 cards in room 1000 with spacing 10 get 940 / 1050,
  // about 0.9, not the minimum 0.8.
  plan.scale = std::clamp(ScaleToFit(plan.perRow, room), smallest, 1.f);
  plan.rows = (count + plan.perRow - 1) / plan.perRow;
  if (plan.rows > 1 && !UpperRowsFitBetweenControls(plan, count, width)) {
    plan.lift = static_cast<float>(plan.rows - 1) * (cardSize.y * plan.scale + spacing);
  }
  return plan;
}

// Relative to the bar's bottom centre.
engine::Vec2 CardBarLayout::CardCentre(int index, int count, const Plan& plan) const {
  const int row = index / plan.perRow;
  // The last row may be short, and it is centred by its own number of cards.
  const int inRow = std::min(plan.perRow, count - row * plan.perRow);
  const int column = index % plan.perRow;
  const float step = cardSize.x * plan.scale + spacing;
  const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step;
  const float height = cardSize.y * plan.scale;
  const float y = bottomMargin + height * 0.5f + static_cast<float>(row) * (height + spacing);
  return {x, y};
}

// Arrange calls this with a lift of 0 too, which undoes an earlier lift.
void CardBarLayout::LiftRaisedControls(float lift) {
  engine::RectTransform* rect = raised.Get();
  if (!rect) return;
  rect->Stretch({0.f, lift}, {0.f, 0.f});
}

void CardBarLayout::Arrange(engine::RectTransform& self) {
  const auto& cards = CollectChildren(self);
  const int count = static_cast<int>(cards.size());
  m_plan = PlanFor(count, self.LocalRect().width, self.LocalToScreen().ScaleY());
  const engine::Vec3 scale{m_plan.scale, m_plan.scale, 1.f};
  for (int i = 0; i < count; ++i) {
    engine::RectTransform& card = *cards[static_cast<std::size_t>(i)];
    card.anchorMin = card.anchorMax = {0.5f, 0.f};
    card.pivot = {0.5f, 0.5f};
    card.sizeDelta = cardSize;
    card.anchoredPosition = CardCentre(i, count, m_plan);
    engine::Transform& transform = card.GetTransform();
    if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
  }
  LiftRaisedControls(m_plan.lift);
}

// Makes its own plan and leaves m_plan alone, so LastPlan still tells what was last arranged.
engine::Vec2 CardBarLayout::PreferredSize(engine::RectTransform& self) {
  const int count = static_cast<int>(CollectChildren(self).size());
  const Plan plan = PlanFor(count, self.LocalRect().width, self.LocalToScreen().ScaleY());
  const float rows = static_cast<float>(plan.rows);
  const float height = rows > 0.f ? rows * cardSize.y * plan.scale + (rows - 1.f) * spacing + bottomMargin : 0.f;
  return {RowWidth(std::min(count, plan.perRow), plan.scale), height};
}

}  // namespace game
