#pragma once
#include <array>
#include <cstdint>
#include <vector>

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
  // The texels written since `version` (a version this source had), so a
  // renderer can upload only those: an atlas page gains one small picture at
  // a time. False when that is no longer known: upload the whole picture.
  bool ChangedSince(std::uint32_t version, IntRect& changed) const;

  // For each texel of row `y` (0 <= y < Height()): how many fully transparent
  // texels start there, itself included, up to the row's end (0 for a visible
  // texel, at most 65535). Lets a software blitter jump over the empty parts of
  // a sprite. Rows are worked out on first use and kept up to date by Write;
  // the pointer stays good for the source's life.
  const std::uint16_t* ClearRuns(int y) const {
    if (m_clearRunsValid.empty() || !m_clearRunsValid[static_cast<std::size_t>(y)]) ComputeClearRuns(y);
    return m_clearRuns.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width());
  }

 private:
  void ComputeClearRuns(int y) const;
  void UpdateClearRuns(int y, int left, int right) const;

  Bitmap m_image;
  std::uint64_t m_id;
  std::uint32_t m_version = 1;
  // The area of the write that made version v, at v % kChangeLog.
  static constexpr std::uint32_t kChangeLog = 64;
  std::array<IntRect, kChangeLog> m_changes{};
  // A cache of what the pixels already say, hence mutable.
  mutable std::vector<std::uint16_t> m_clearRuns;
  mutable std::vector<std::uint8_t> m_clearRunsValid;  // per row
};

}  // namespace engine
