#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

#include "game/core/GameSettings.h"

namespace game {

// Builds the settings asset from its JSON form. Cards and deck presets are
// authored once (arrays "Cards" and "DeckPresets") and referred to by asset name
// everywhere else. A field of the wrong type, or a name that refers to nothing,
// logs an error and keeps the default.
class GameSettingsParser {
 public:
  // The asset at `path`; a missing or unreadable asset logs an error and gives the defaults.
  static std::shared_ptr<GameSettings> Load(std::string_view path);
  static std::shared_ptr<GameSettings> Parse(const nlohmann::json& root);
};

}  // namespace game
