/*
 * Draws a bot name from the settings list, or makes a numbered one when the list is empty.
 */
#include "game/ai/RandomNicknameGetter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/SettingsLoader.h"

namespace game {

std::string RandomNicknameGetter::Get() {
  const std::vector<std::string>& nicknames = SettingsLoader::GetSettings().AI.Nicknames();
  if (nicknames.empty()) {
    engine::Log::Error("The bot nickname list is empty; the bot gets a numbered name");
    return fmt::format("Rival#{}", engine::Random::Range(1000, 10000));
  }
  // The upper bound is exclusive, so 3 names give index 0, 1 or 2.
  return nicknames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(nicknames.size())))];
}

}  // namespace game
