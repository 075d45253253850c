#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/VectorCanvas.h"

namespace engine {

// What a generated picture needs: its size in pixels, where its pivot sits and
// how many pixels make one world unit when it is drawn in the world.
struct ArtFormat {
  int width = 64;
  int height = 64;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  SpriteBorder border;
};

// Pictures generated in code, drawn once and kept under a key for the whole
// process ("figure/archer/blue/run/3"). Drawing happens on the first request
// only, so per-frame code may ask freely; hot paths should still keep the
// returned Sprite instead of building keys every frame.
class ArtCache {
 public:
  using DrawFn = std::function<void(VectorCanvas&)>;

  static ArtCache& Shared();

  // The sprite under `key`, drawing it with `draw` on a blank canvas of
  // format.width x format.height (one unit per pixel, origin bottom-left) if needed.
  Sprite Get(std::string_view key, const ArtFormat& format, const DrawFn& draw);
  // Stores a finished picture under `key`, replacing any earlier one.
  Sprite Put(std::string_view key, const Bitmap& image, const ArtFormat& format);
  const Sprite* Find(std::string_view key) const;
  std::size_t Count() const { return m_sprites.size(); }
  // Forgets every picture (tests; renderers drop the textures on their own).
  void Clear();

 private:
  SpriteAtlas m_atlas{2048};
  std::map<std::string, Sprite, std::less<>> m_sprites;
};

}  // namespace engine
