/*
 * Writes every field of a look into one line of text to serve as a cache key.
 */
#include "engine/render/StickFigureLook.h"

#include <fmt/format.h>

#include "engine/render/Bitmap.h"

namespace engine {

// A new field that affects the drawing must be added here, or two different looks would share one
// key.
std::string StickFigureLook::Key() const {
  return fmt::format("{:08x}{:08x}{:08x}{:08x}{:08x}{:08x}{:08x}-{:.3f}-{:.3f}-{:.3f}-{:.3f}-{}-{}-{:.2f}-{}",
                     Bitmap::Pack(body), Bitmap::Pack(outline), Bitmap::Pack(accent), Bitmap::Pack(weaponColor),
                     Bitmap::Pack(woodColor), Bitmap::Pack(orbColor), Bitmap::Pack(shieldColor), bodyScale, limbWidth,
                     outlineWidth, headRadius, static_cast<int>(headGear), static_cast<int>(weapon), weaponLength,
                     shield ? 1 : 0);
}

}  // namespace engine
