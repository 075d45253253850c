#pragma once
#include <memory>
#include <string_view>

#include "game/core/GameSettings.h"

namespace game {

// The process-wide settings: the stored asset, loaded once, and the private copy
// the game works on. A missing or broken asset logs an error and gives built-in
// defaults (an empty card list and an empty parameter table), so start-up goes on.
class SettingsLoader {
 public:
  static constexpr std::string_view Path = "GameSettings/DefaultGameSettings";

  // The held copy, made on first use (and again after ResetForTests).
  static GameSettings& GetSettings();
  // The stored asset itself; run-time writes belong on the copy.
  static std::shared_ptr<GameSettings> GetSettingsRoot();
  // The copy's parameter table; never null.
  static UnitsSettings& Parameters();

  // Drops the copy and the loaded asset, so the next call reads the asset again (tests).
  static void ResetForTests();
};

}  // namespace game
