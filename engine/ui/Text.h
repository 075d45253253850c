#pragma once
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A line or block of text in the DejaVu fonts. `fontSize` is in canvas
// units; the glyphs are rasterised at the size they appear on screen, so text
// stays sharp at any canvas scale. The string is plain data: set it headless.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36.f;
  FontStyle fontStyle = FontStyle::Regular;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  // Shrinks the font (down to minFontSize) until the text fits the rectangle's width.
  bool shrinkToFit = false;
  float minFontSize = 10.f;
  // A dark copy drawn under the text, offset by this many canvas units (0 = none).
  float shadowOffset = 0.f;
  Color shadowColor{0.f, 0.f, 0.f, 0.6f};

  void SetText(std::string_view value) { text.assign(value); }
  void SetInt(int value);
  const std::string& GetText() const { return text; }

  void Draw(const UiDrawArgs& args) override;
  Vec2 PreferredSize() override;
  // The font's pixel size when drawn at `scale` target pixels per canvas unit:
  // with shrinkToFit, the largest (not below minFontSize) whose line fits the
  // rectangle's width in those pixels, where the glyphs are really measured.
  int DrawnPixelSize(float scale);

 private:
  const Sprite& RasterAt(int pixelSize, int wrapPixels);
  int FittedPixelSize(int fullSize, int floorSize, int widthPixels) const;

  // The last raster; remade only when the text or its pixel size changes.
  Sprite m_raster;
  std::string m_rasterText;
  int m_rasterSize = 0;
  int m_rasterWrap = -1;
  int m_rasterStyle = -1;
  int m_rasterAlign = -1;
  // The last fit; measured again only when the text, its style or the pixels change.
  std::string m_fitText;
  int m_fitFrom = 0;
  int m_fitFloor = 0;
  int m_fitWidth = -1;
  int m_fitStyle = -1;
  int m_fitSize = 0;
};

}  // namespace engine
