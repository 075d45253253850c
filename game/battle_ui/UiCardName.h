#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A card's name along its top, clear of the card's edges. It takes one line,
// shrunk as far as a readable size; a name that would need a smaller one is
// split at a space onto two lines, and the picture under it makes room. The
// choice is made in the card's own units, so the card looks the same at every
// screen size and the texts' own shrinking only has to absorb pixel rounding.
class UiCardName : public engine::Component {
 public:
  engine::Ref<engine::Text> line;  // the whole name
  engine::Ref<engine::Text> upperLine;
  engine::Ref<engine::Text> lowerLine;
  // The picture's place under one line and under two.
  struct Place {
    engine::Vec2 position;  // from the card's centre
    engine::Vec2 size;
  };
  engine::Ref<engine::RectTransform> picture;
  Place pictureUnderOneLine;
  Place pictureUnderTwoLines;

  void SetName(std::string_view name);
  bool OnTwoLines() const { return m_twoLines; }

  // Where a name splits: the space nearest its middle, npos when it has none.
  static std::size_t SplitPoint(std::string_view name);

 private:
  bool FitsOneLine(std::string_view name) const;
  void ShowLines(bool two);

  bool m_twoLines = false;
};

}  // namespace game
