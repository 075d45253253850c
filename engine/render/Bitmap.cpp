/*
 * Holds a picture as one vector of packed pixels, row after row, and converts it to and from float
 * colours and PNG files. Copying and flipping work on whole rows. The PNG paths go through SDL
 * surfaces in ARGB8888, the same layout as the vector, so pixels pass over without per-channel
 * work.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::uint32_t ToByte(float channel) {
  // Clamped first, because a value above 255 would spill into the neighbouring channel when Pack
  // shifts and joins the bytes.
  const float c = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
  return static_cast<std::uint32_t>(std::lround(c * 255.f));
}

}  // namespace

// Negative sizes become 0. The pixel count reads m_width and m_height, so both must stay declared
// ahead of m_pixels.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

void Bitmap::Fill(std::uint32_t argb) { std::fill(m_pixels.begin(), m_pixels.end(), argb); }

void Bitmap::CopyFrom(const Bitmap& source, int x, int y) {
  // The overlap in this bitmap's coordinates. With x = -3 and a source 10 wide, columns 0 to 6 are
  // written and reading starts at source column 3.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(m_width, x + source.m_width), y1 = std::min(m_height, y + source.m_height);
  for (int row = y0; row < y1; ++row) {
    const std::uint32_t* from = &source.m_pixels[source.Index(x0 - x, row - y)];
    std::copy(from, from + (x1 - x0), &m_pixels[Index(x0, row)]);
  }
}

Bitmap Bitmap::FlippedHorizontally() const {
  Bitmap out(m_width, m_height);
  for (int row = 0; row < m_height; ++row) {
    const std::uint32_t* from = &m_pixels[Index(0, row)];
    std::reverse_copy(from, from + m_width, &out.m_pixels[out.Index(0, row)]);
  }
  return out;
}

std::uint32_t Bitmap::Pack(Color color) {
  return (ToByte(color.a) << 24) | (ToByte(color.r) << 16) | (ToByte(color.g) << 8) | ToByte(color.b);
}

Color Bitmap::Unpack(std::uint32_t argb) {
  constexpr float k = 1.f / 255.f;
  return {static_cast<float>((argb >> 16) & 0xffu) * k, static_cast<float>((argb >> 8) & 0xffu) * k,
          static_cast<float>(argb & 0xffu) * k, static_cast<float>(argb >> 24) * k};
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
  if (Empty()) {
    Log::Error(fmt::format("Cannot save an empty image to {}", path.string()));
    return false;
  }
  // The surface borrows the vector's memory instead of copying it, and SDL_FreeSurface leaves that
  // memory alone. The cast only satisfies SDL's non-const parameter.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(m_pixels.data()), m_width,
                                                            m_height, 32, m_width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(fmt::format("Cannot save {}: {}", path.string(), SDL_GetError()));
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) Log::Error(fmt::format("Cannot save {}: {}", path.string(), IMG_GetError()));
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) {
    Log::Error(fmt::format("Cannot load {}: {}", path.string(), IMG_GetError()));
    return std::nullopt;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    Log::Error(fmt::format("Cannot convert {}: {}", path.string(), SDL_GetError()));
    return std::nullopt;
  }
  Bitmap image(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    // The pitch counts bytes and may include padding after each row, so the step is made on a byte
    // pointer and rows are copied one by one.
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                              static_cast<std::ptrdiff_t>(row) * argb->pitch);
    std::copy(from, from + argb->w, image.Data() + static_cast<std::ptrdiff_t>(row) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace engine
