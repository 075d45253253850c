/*
 * Turns a string into a white sprite and remembers it under its text, clamped size, style, wrap
 * width and alignment. A request tries the picture cache, then the font cache, then SDL_ttf, whose
 * surface is copied into a Bitmap that lands on a shared label page or in a texture of its own.
 * Measuring takes a shortcut for single lines and otherwise goes through the same cache. Lookups
 * change shared state too (the use clock and the font list), so callers must not overlap on
 * several threads.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr std::size_t kCacheLimit = 768;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
constexpr int kLabelPageSize = 512;
constexpr int kMaxLabelWidth = 96;  // pixels; longer texts keep a texture of their own
constexpr int kMaxLabelHeight = 64;
constexpr std::size_t kMaxLabelPages = 4;

// Goes by size alone, so one test both places a new picture in Keep and later tells which cached
// sprites live on label pages. Both limits are inclusive: 96 x 64 fits, 97 x 10 does not.
bool FitsLabelPage(int width, int height) { return width <= kMaxLabelWidth && height <= kMaxLabelHeight; }

const char* FontFileName(FontStyle style) {
  return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// The caller still owns `surface`; only a converted copy is freed here. A failed conversion gives
// a default Bitmap.
Bitmap ImageFromSurface(SDL_Surface* surface) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  Bitmap image;
  if (!argb) return image;
  image = Bitmap(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    // Copied row by row: a surface's pitch is in bytes and may include padding, while the bitmap's
    // rows follow each other directly.
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                              static_cast<std::ptrdiff_t>(row) * argb->pitch);
    std::copy(from, from + argb->w, image.Data() + static_cast<std::ptrdiff_t>(row) * argb->w);
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return image;
}

}  // namespace

TextRenderer& TextRenderer::Shared() {
  static TextRenderer renderer;
  return renderer;
}

TextRenderer::TextRenderer() : m_labels(kLabelPageSize) {
  // When this fails, FontFor answers null from then on, so drawing and measuring give empty
  // results instead of errors.
  m_ttfReady = TTF_Init() == 0;
  if (!m_ttfReady) Log::Error(fmt::format("Text rendering unavailable: {}", TTF_GetError()));
}

TextRenderer::~TextRenderer() {
  // Fonts have to be closed before TTF_Quit. Null entries are remembered load failures.
  for (auto& [key, font] : m_fonts) {
    if (font) TTF_CloseFont(font);
  }
  m_fonts.clear();
  if (m_ttfReady) TTF_Quit();
}

std::filesystem::path TextRenderer::FindFontFile(FontStyle style) {
  const char* name = FontFileName(style);
  std::error_code ec;
  // The order matters: a font in the asset folder wins over the system's copy. An empty path means
  // neither was found.
  const std::filesystem::path candidates[] = {Resources::AssetRoot() / "fonts" / name,
                                              std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name};
  for (const auto& path : candidates) {
    // The error_code overload makes a folder that cannot be read count as a miss instead of
    // throwing.
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

_TTF_Font* TextRenderer::FontFor(FontStyle style, int pixelSize) {
  if (!m_ttfReady) return nullptr;
  const int styleIndex = style == FontStyle::Bold ? 1 : 0;
  const auto key = std::make_pair(styleIndex, pixelSize);
  // Null results are found here as well, so a size that failed to load is not tried on disk again.
  // The renderer keeps ownership of the fonts it returns.
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  const std::filesystem::path path = FindFontFile(style);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
  // Reported once per style, not once per size, to keep the log short.
  if (!font && !m_reportedMissing[styleIndex]) {
    m_reportedMissing[styleIndex] = true;
    Log::Error(
        fmt::format("Font {} not found (install fonts-dejavu-core or put it under assets/fonts)", FontFileName(style)));
  }
  m_fonts[key] = font;
  return font;
}

// Really opens the font at 16 pixels; the result stays in the font cache.
bool TextRenderer::FontAvailable(FontStyle style) { return FontFor(style, 16) != nullptr; }

Sprite TextRenderer::Render(std::string_view text, int pixelSize, FontStyle style, int wrapWidth, TextAlign align) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Built from the clamped values so equal pictures share an entry: sizes 2 and 4 are both stored
  // as 4, and negative wrap widths as 0.
  Key key{std::string(text), pixelSize, static_cast<int>(style), std::max(0, wrapWidth), static_cast<int>(align)};
  if (auto it = m_cache.find(key); it != m_cache.end()) {
    it->second.lastUse = ++m_clock;
    return it->second.sprite;
  }
  TTF_Font* font = FontFor(style, pixelSize);
  if (!font) return {};
  // Points into `key`, which supplies the terminated string SDL_ttf needs. It must not be used
  // once `key` has been moved into the cache.
  const std::string& str = std::get<0>(key);
  const SDL_Color white{255, 255, 255, 255};
  // The single-line call does not break at newlines, so a newline alone also selects the wrapped
  // one.
  const bool multiLine = wrapWidth > 0 || str.find('\n') != std::string::npos;
  SDL_Surface* surface = nullptr;
  if (multiLine) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    // Alignment is a setting of the font, and the font is shared by later calls, so it is set
    // before each wrapped render; otherwise the last caller's choice would carry over.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
#endif
    surface = TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  } else {
    surface = TTF_RenderUTF8_Blended(font, str.c_str(), white);
  }
  if (!surface) {
    Log::Error(fmt::format("Cannot render text '{}': {}", str, TTF_GetError()));
    return {};
  }
  Bitmap image = ImageFromSurface(surface);
  SDL_FreeSurface(surface);
  // Both this and Keep can erase cache entries, so the new entry goes in after them and cannot be
  // dropped by its own insertion.
  if (m_cache.size() >= kCacheLimit) EvictOldest();
  const Sprite sprite = Keep(std::move(image));
  m_cache.emplace(std::move(key), Entry{sprite, ++m_clock});
  return sprite;
}

Sprite TextRenderer::Keep(Bitmap image) {
  const Vec2 pivot{0.f, 1.f};
  if (!FitsLabelPage(image.Width(), image.Height())) {
    Sprite sprite;
    sprite.texture = std::make_shared<TextureSource>(std::move(image));
    sprite.rect = {0, 0, sprite.texture->Width(), sprite.texture->Height()};
    sprite.pivot = pivot;
    return sprite;
  }
  Sprite sprite = m_labels.Add(image, pivot);
  // The picture just added opened one page too many. Its sprite sits on a page the atlas is about
  // to drop, so it is added again after the clear. Pictures with their own texture stay cached.
  if (m_labels.PageCount() > kMaxLabelPages) {
    // Full: start over on fresh pages. Sprites handed out keep their old page alive.
    std::erase_if(m_cache, [](const auto& item) {
      return FitsLabelPage(item.second.sprite.rect.width, item.second.sprite.rect.height);
    });
    m_labels.Clear();
    sprite = m_labels.Add(image, pivot);
  }
  return sprite;
}

Vec2 TextRenderer::Measure(std::string_view text, int pixelSize, FontStyle style, int wrapWidth) {
  if (text.empty()) return {};
  // A single line only needs its layout measured, without drawing or caching a picture. Wrapped
  // text has to be rendered to learn its size, and is cached under left alignment.
  if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
    TTF_Font* font = FontFor(style, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) == 0) {
      return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {};
  }
  const Sprite s = Render(text, pixelSize, style, wrapWidth);
  return {static_cast<float>(s.rect.width), static_cast<float>(s.rect.height)};
}

void TextRenderer::EvictOldest() {
  // Drop the older half in one pass so eviction stays rare.
  std::vector<std::uint64_t> uses;
  uses.reserve(m_cache.size());
  for (const auto& [key, entry] : m_cache) uses.push_back(entry.lastUse);
  // Finds the median last use without a full sort. With uses 1 to 768 the cutoff is 385: 384
  // entries go and 384 stay. Label pages are not touched, so a dropped label's space stays taken
  // until Keep starts over.
  auto mid = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
  std::nth_element(uses.begin(), mid, uses.end());
  const std::uint64_t cutoff = *mid;
  std::erase_if(m_cache, [cutoff](const auto& item) { return item.second.lastUse < cutoff; });
}

}  // namespace engine
