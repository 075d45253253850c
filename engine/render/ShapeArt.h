#pragma once
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// Plain interface pictures drawn in code and cached: panels, buttons, dots,
// rings. Panels carry nine-slice borders so one picture fits any size.
class ShapeArt {
 public:
  // A 4 x 4 white square: tint it for plain coloured rectangles.
  static Sprite White();
  // A rounded rectangle with an outline; corners keep their size when stretched.
  static Sprite RoundedPanel(int radius, Color fill, Color outline, int outlineWidth = 3);
  static Sprite Disc(int diameter, Color fill, Color outline = Color::Clear(), int outlineWidth = 0);
  static Sprite Ring(int diameter, int width, Color color);
};

}  // namespace engine
