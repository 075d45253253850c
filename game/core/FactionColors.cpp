/*
 * Looks up a faction's tint by using the enum value as a list index, so the list must follow the
 * enum's order: White, Blue, Red.
 */
#include "game/core/FactionColors.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

engine::Color FactionColors::GetColor(FactionColor factionColor) const {
  const int index = static_cast<int>(factionColor);
  if (index < 0 || index >= static_cast<int>(factionColorsSetter.size())) {
    engine::Log::Error(fmt::format("No colour set for faction colour {}", index));
    return engine::Color::White();
  }
  return factionColorsSetter[static_cast<std::size_t>(index)];
}

}  // namespace game
