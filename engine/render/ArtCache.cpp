/*
 * Keeps one sprite per text key. A request is answered from the map; a miss makes a bitmap, runs
 * the draw callback on it and hands the pixels to the atlas.
 */
#include "engine/render/ArtCache.h"

namespace engine {

ArtCache& ArtCache::Shared() {
  static ArtCache cache;
  return cache;
}

// A hit ignores `format` and `draw`, so pictures that differ in either need different keys.
Sprite ArtCache::Get(std::string_view key, const ArtFormat& format, const DrawFn& draw) {
  if (auto it = m_sprites.find(key); it != m_sprites.end()) return it->second;
  Bitmap image(format.width, format.height);
  VectorCanvas canvas(image);
  if (draw) draw(canvas);
  return Put(key, image, format);
}

Sprite ArtCache::Put(std::string_view key, const Bitmap& image, const ArtFormat& format) {
  Sprite sprite = m_atlas.Add(image, format.pivot, format.pixelsPerUnit, format.border);
  auto it = m_sprites.find(key);
  if (it == m_sprites.end()) {
    m_sprites.emplace(std::string(key), sprite);
  } else {
    it->second = sprite;
  }
  return sprite;
}

const Sprite* ArtCache::Find(std::string_view key) const {
  auto it = m_sprites.find(key);
  return it == m_sprites.end() ? nullptr : &it->second;
}

void ArtCache::Clear() {
  m_sprites.clear();
  m_atlas.Clear();
}

}  // namespace engine
