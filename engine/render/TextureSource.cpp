#include "engine/render/TextureSource.h"

namespace engine {
namespace {
std::uint64_t NextTextureId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

TextureSource::TextureSource(Bitmap image) : m_image(std::move(image)), m_id(NextTextureId()) {}

void TextureSource::Write(const Bitmap& image, int x, int y) {
  m_image.CopyFrom(image, x, y);
  ++m_version;
}

}  // namespace engine
