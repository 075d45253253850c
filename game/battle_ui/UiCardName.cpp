/*
 * Lays out a card's name on one line or two. SetName finds a split point, measures the whole name
 * against the width of the single line, fills the texts to match, and ShowLines then switches the
 * texts and moves the picture.
 */
#include "game/battle_ui/UiCardName.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Small glyphs round up to whole pixels and come out a little wider than the
// card's units promise: a line that only just fits is split instead.
constexpr float kRoundingRoom = 0.96f;

void SetActive(const engine::Ref<engine::Text>& text, bool active) {
  if (engine::Text* t = text.Get()) t->GetGameObject().SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// For "Old Iron Guard" (14 characters, middle 7) the spaces at 3 and 8 lie 4 and 1 away, so 8
// wins. On a tie the earlier space stays, because the comparison is strict.
std::size_t UiCardName::SplitPoint(std::string_view name) {
  const std::size_t middle = name.size() / 2;
  std::size_t best = std::string_view::npos;
  for (std::size_t i = name.find(' '); i != std::string_view::npos; i = name.find(' ', i + 1)) {
    const auto distance = [middle](std::size_t at) { return at > middle ? at - middle : middle - at; };
    if (best == std::string_view::npos || distance(i) < distance(best)) best = i;
  }
  return best;
}

// Measures at the smallest permitted font size, since the text may shrink that far before a split
// is needed. Without a line text there is nothing to measure, and the name counts as fitting.
bool UiCardName::FitsOneLine(std::string_view name) const {
  const engine::Text* text = line.Get();
  if (!text) return true;
  const int smallest = std::max(1, static_cast<int>(std::lround(text->minFontSize)));
  const float width = engine::TextRenderer::Shared().Measure(name, smallest, text->fontStyle).x;
  return width <= engine::RectTransform::Require(text->GetGameObject()).sizeDelta.x * kRoundingRoom;
}

void UiCardName::SetName(std::string_view name) {
  const std::size_t split = SplitPoint(name);
  // Both half-line texts must exist, or the name stays on one line however long it is.
  m_twoLines = split != std::string_view::npos && upperLine && lowerLine && !FitsOneLine(name);
  SetText(line, m_twoLines ? std::string_view{} : name);
  SetText(upperLine, m_twoLines ? name.substr(0, split) : std::string_view{});
  // The +1 drops the space itself.
  SetText(lowerLine, m_twoLines ? name.substr(split + 1) : std::string_view{});
  ShowLines(m_twoLines);
}

void UiCardName::ShowLines(bool two) {
  SetActive(line, !two);
  SetActive(upperLine, two);
  SetActive(lowerLine, two);
  if (engine::RectTransform* rect = picture.Get()) {
    const Place& place = two ? pictureUnderTwoLines : pictureUnderOneLine;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
  }
}

}  // namespace game
