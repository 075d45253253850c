#pragma once
#include <string_view>

namespace game {

enum class GameMode : int { TarvexMode = 0, ConquestMode = 1, KingsMode = 2 };

// The mode's name as the parameter keys spell it ("KingsMode" + "_goldGain").
constexpr std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::TarvexMode:
      return "TarvexMode";
    case GameMode::ConquestMode:
      return "ConquestMode";
    case GameMode::KingsMode:
      return "KingsMode";
  }
  return "KingsMode";
}

}  // namespace game
