#include "game/core/AISettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/CsvConverter.h"

namespace game {

const std::vector<std::string>& AISettings::Nicknames() const {
  if (nicknames) return *nicknames;
  nicknames.emplace();
  if (auto text = engine::Resources::LoadText(nicknamesTextAsset)) {
    *nicknames = CsvConverter::Convert(*text);
  } else {
    engine::Log::Error(fmt::format("Nickname list '{}' not found", nicknamesTextAsset));
  }
  return *nicknames;
}

}  // namespace game
