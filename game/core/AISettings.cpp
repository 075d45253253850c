/*
 * Loads the bots' nickname list on demand, drops the names that can't be displayed and caches the
 * rest.
 */
#include "game/core/AISettings.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/CsvConverter.h"

namespace game {

namespace {

// Without the unsigned cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
// negative, below 0x20, and reject accented names.
bool HoldsControlCharacter(std::string_view name) {
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

// A tab or any other control character would show in the versus label as a box or a gap.
std::vector<std::string> ShowableNames(std::vector<std::string> lines, std::string_view list) {
  std::vector<std::string> names;
  names.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (HoldsControlCharacter(lines[i])) {
      engine::Log::Error(fmt::format("Nickname {} of list '{}' holds a control character; skipped", i + 1, list));
    } else {
      names.push_back(std::move(lines[i]));
    }
  }
  return names;
}

}  // namespace

const std::vector<std::string>& AISettings::Nicknames() const {
  if (nicknames) return *nicknames;
  // Filled before loading, so a missing resource leaves a cached empty list: later calls return it
  // without retrying or logging again.
  nicknames.emplace();
  if (auto text = engine::Resources::LoadText(nicknamesTextAsset)) {
    *nicknames = ShowableNames(CsvConverter::Convert(*text), nicknamesTextAsset);
  } else {
    engine::Log::Error(fmt::format("Nickname list '{}' not found", nicknamesTextAsset));
  }
  return *nicknames;
}

}  // namespace game
