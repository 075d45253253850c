#pragma once
#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"

namespace engine {

// Pixels that a renderer turns into a texture on first use: an atlas page or a
// picture of its own. Renderers keep one texture per source id and upload again
// when the version changes; they let the texture go once the source is gone.
class TextureSource {
 public:
  explicit TextureSource(Bitmap image);
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  std::uint64_t Id() const { return m_id; }
  std::uint32_t Version() const { return m_version; }
  const Bitmap& Pixels() const { return m_image; }
  int Width() const { return m_image.Width(); }
  int Height() const { return m_image.Height(); }

  // Writes `image` at (x, y) and marks the source changed.
  void Write(const Bitmap& image, int x, int y);

 private:
  Bitmap m_image;
  std::uint64_t m_id;
  std::uint32_t m_version = 1;
};

}  // namespace engine
