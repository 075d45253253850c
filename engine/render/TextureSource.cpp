#include "engine/render/TextureSource.h"

#include <algorithm>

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
  if (m_clearRunsValid.empty()) return;
  // Runs cross the written box, so its rows are worked out again whole.
  const int from = std::clamp(y, 0, Height()), to = std::clamp(y + image.Height(), 0, Height());
  std::fill(m_clearRunsValid.begin() + from, m_clearRunsValid.begin() + to, std::uint8_t{0});
}

const std::uint16_t* TextureSource::ClearRuns(int y) const {
  const auto width = static_cast<std::size_t>(Width());
  if (m_clearRunsValid.empty()) {
    m_clearRuns.assign(width * static_cast<std::size_t>(Height()), 0);
    m_clearRunsValid.assign(static_cast<std::size_t>(Height()), 0);
  }
  if (!m_clearRunsValid[static_cast<std::size_t>(y)]) ComputeClearRuns(y);
  return m_clearRuns.data() + static_cast<std::size_t>(y) * width;
}

void TextureSource::ComputeClearRuns(int y) const {
  const int width = Width();
  const std::uint32_t* pixels = m_image.Data() + static_cast<std::ptrdiff_t>(y) * width;
  std::uint16_t* runs = m_clearRuns.data() + static_cast<std::ptrdiff_t>(y) * width;
  std::uint32_t run = 0;
  for (int x = width - 1; x >= 0; --x) {
    run = (pixels[x] >> 24) == 0u ? std::min<std::uint32_t>(run + 1u, 65535u) : 0u;
    runs[x] = static_cast<std::uint16_t>(run);
  }
  m_clearRunsValid[static_cast<std::size_t>(y)] = 1;
}

}  // namespace engine
