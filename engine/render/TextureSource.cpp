/*
 * Holds the pixels behind a texture and tracks what each write changed. A write copies the pixels,
 * raises the version and logs the clipped area in a ring, from which ChangedSince joins the areas
 * a renderer has not seen. Runs of clear texels are worked out per row on demand and patched by
 * later writes.
 */
#include "engine/render/TextureSource.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t NextTextureId() {
  // Ids start at 1 and are not reused, so a new source is not mistaken for a destroyed one.
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

TextureSource::TextureSource(Bitmap image) : m_image(std::move(image)), m_id(NextTextureId()) {}

void TextureSource::Write(const Bitmap& image, int x, int y) {
  m_image.CopyFrom(image, x, y);
  ++m_version;
  // Both ends are clamped: 10 wide at x = -3 logs x 0, width 7. A write fully outside logs an
  // empty area but still counts as a version.
  const int x0 = std::clamp(x, 0, Width()), x1 = std::clamp(x + image.Width(), 0, Width());
  const int y0 = std::clamp(y, 0, Height()), y1 = std::clamp(y + image.Height(), 0, Height());
  m_changes[m_version % kChangeLog] = {x0, y0, x1 - x0, y1 - y0};
  if (m_clearRunsValid.empty()) return;
  const int from = std::clamp(y, 0, Height()), to = std::clamp(y + image.Height(), 0, Height());
  const int right = std::clamp(x + image.Width(), 0, Width());
  for (int row = from; row < to; ++row) {
    if (m_clearRunsValid[static_cast<std::size_t>(row)]) UpdateClearRuns(row, std::max(x, 0), right);
  }
}

bool TextureSource::ChangedSince(std::uint32_t version, IntRect& changed) const {
  changed = {};
  // At version 70, a caller at 7 gets versions 8 to 70 joined; one at 6 is 64 behind and gets
  // false.
  if (version > m_version || m_version - version >= kChangeLog) return false;
  int x0 = Width(), y0 = Height(), x1 = 0, y1 = 0;
  for (std::uint32_t v = version + 1; v <= m_version; ++v) {
    const IntRect& r = m_changes[v % kChangeLog];
    if (r.Empty()) continue;
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.width);
    y1 = std::max(y1, r.y + r.height);
  }
  if (x1 > x0 && y1 > y0) changed = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Only the written texels and the clear ones just left of them (whose runs
// may now end sooner or later) change; the rest of the row keeps its runs.
void TextureSource::UpdateClearRuns(int y, int left, int right) const {
  const int width = Width();
  const std::uint32_t* pixels = m_image.Data() + static_cast<std::ptrdiff_t>(y) * width;
  std::uint16_t* runs = m_clearRuns.data() + static_cast<std::ptrdiff_t>(y) * width;
  // Goes right to left, as each run is one more than its right neighbour's; the stored run just
  // past the written part is the start.
  std::uint32_t run = right < width ? runs[right] : 0u;
  for (int x = right - 1; x >= 0; --x) {
    const bool clear = (pixels[x] >> 24) == 0u;
    if (x < left && !clear) break;
    run = clear ? std::min<std::uint32_t>(run + 1u, 65535u) : 0u;
    runs[x] = static_cast<std::uint16_t>(run);
  }
}

void TextureSource::ComputeClearRuns(int y) const {
  if (m_clearRunsValid.empty()) {
    m_clearRuns.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), 0);
    m_clearRunsValid.assign(static_cast<std::size_t>(Height()), 0);
  }
  UpdateClearRuns(y, 0, Width());
  m_clearRunsValid[static_cast<std::size_t>(y)] = 1;
}

}  // namespace engine
