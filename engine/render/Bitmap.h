#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A picture in memory: 32-bit pixels 0xAARRGGBB with straight alpha, rows from
// the top. Generated art, text and screenshots all pass through this type.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, std::uint32_t fill = 0);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width <= 0 || m_height <= 0; }
  std::uint32_t* Data() { return m_pixels.data(); }
  const std::uint32_t* Data() const { return m_pixels.data(); }
  std::uint32_t Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t argb) { m_pixels[Index(x, y)] = argb; }
  void Fill(std::uint32_t argb);

  // Copies `source` with its top-left corner at (x, y); parts outside are cut.
  void CopyFrom(const Bitmap& source, int x, int y);
  Bitmap FlippedHorizontally() const;

  static std::uint32_t Pack(Color color);
  static Color Unpack(std::uint32_t argb);

  // PNG through SDL2_image. A failure is logged and returns false / none.
  bool SavePng(const std::filesystem::path& path) const;
  static std::optional<Bitmap> LoadPng(const std::filesystem::path& path);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_pixels;
};

}  // namespace engine
