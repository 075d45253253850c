#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Regular, Bold };

enum class TextAlign { Left, Center, Right };

// Turns strings into white pictures (tint them when drawing) with SDL2_ttf
// and the DejaVu fonts. Pictures are kept for reuse; the least recently used
// ones are let go when there are many. Works without a window.
class TextRenderer {
 public:
  static TextRenderer& Shared();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // `wrapWidth` > 0 breaks lines to fit that many pixels; "\n" always breaks.
  // An empty string or a missing font gives an empty sprite.
  Sprite Render(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular, int wrapWidth = 0,
                TextAlign align = TextAlign::Left);
  // Size in pixels of the picture Render would give.
  Vec2 Measure(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular, int wrapWidth = 0);
  bool FontAvailable(FontStyle style = FontStyle::Regular);
  std::size_t CachedCount() const { return m_cache.size(); }
  static std::filesystem::path FindFontFile(FontStyle style);

 private:
  TextRenderer();
  _TTF_Font* FontFor(FontStyle style, int pixelSize);
  void EvictOldest();
  Sprite Keep(Bitmap image);

  using Key = std::tuple<std::string, int, int, int, int>;  // text, size, style, wrap, align
  struct Entry {
    Sprite sprite;
    std::uint64_t lastUse = 0;
  };
  bool m_ttfReady = false;
  bool m_reportedMissing[2] = {false, false};
  std::map<std::pair<int, int>, _TTF_Font*> m_fonts;  // (style, size)
  std::map<Key, Entry> m_cache;
  // Short labels (levels, damage figures) share pages, so a crowd's labels
  // draw in a few batches instead of one draw each.
  SpriteAtlas m_labels;
  std::uint64_t m_clock = 0;
};

}  // namespace engine
