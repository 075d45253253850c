#pragma once
#include <span>
#include <string_view>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/StickFigureLook.h"
#include "engine/render/StickFigurePose.h"
#include "engine/render/VectorCanvas.h"

namespace engine {

// Draws a posed stick figure: limbs with thick outlines, a head with an eye
// on the facing side, headgear, a weapon in the near hand, an optional
// shield. The figure faces +x; draw it flipped to face the other way.
class StickFigureArt {
 public:
  // Draws in figure units (scaled by look.bodyScale) through the canvas view.
  static void Draw(VectorCanvas& canvas, const StickFigureLook& look, const StickFigurePose& pose);
  // The box, in scaled figure units, that Draw paints into.
  static void Bounds(const StickFigureLook& look, const StickFigurePose& pose, Vec2& min, Vec2& max);
  // A picture cropped to the figure; `pivot` receives where the figure's
  // origin (between the feet) lies, in fractions of the picture, y up.
  static Bitmap Render(const StickFigureLook& look, const StickFigurePose& pose, float pixelsPerUnit, Vec2& pivot);
  // The cached sprite for `key` ("<look>/<clip>/<frame>"), drawn on first use.
  // Its world size is the figure's size: one figure unit per world unit.
  static Sprite Get(std::string_view key, const StickFigureLook& look, const StickFigurePose& pose,
                    float pixelsPerUnit = 64.f);

  // Building blocks for other creatures drawn in the same style.
  static void DrawLimb(VectorCanvas& canvas, std::span<const Vec2> points, float width, Color fill, Color outline,
                       float outlineWidth);
  static void DrawDisc(VectorCanvas& canvas, Vec2 center, float radius, Color fill, Color outline, float outlineWidth);
  static void DrawShape(VectorCanvas& canvas, std::span<const Vec2> polygon, Color fill, Color outline,
                        float outlineWidth);
};

}  // namespace engine
