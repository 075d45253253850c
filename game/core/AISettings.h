#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/DeckPreset.h"

namespace game {

// Bot settings of the game settings.
struct AISettings {
  struct IntRange {
    int x = 0;
    int y = 0;
  };

  std::vector<DeckPresetPtr> BotDeckPresets;
  DeckPresetPtr BotDeckPreset;  // run time: the preset of the current battle
  int HowDiggersIsLow = 2;
  int HowCombatUnitsEnoughToAttack = 10;
  int HowCombatUnitsIsLow = 3;
  int MaxMines = 6;
  int MinMines = 3;
  float TickDuration = 2.f;                    // seconds
  float ChangeSpawnLinePeriodDuration = 20.f;  // seconds
  std::string AIHandlerTemplate;               // resource path
  int MinDeckSize = 3;
  int MaxDeckSize = 5;
  int WinStreakToCreatePowerfulBot = 3;
  IntRange PowerfulBotAdditionalLevelRange{0, 2};
  IntRange PowerfulBotUnitsAdditionalLevelRange{2, 3};
  IntRange AdditionalLevelRange{-1, 1};
  IntRange UnitsAdditionalLevelRange{-1, 1};
  std::string nicknamesTextAsset;  // text resource, one nickname per line

  // The nickname list, read on first use and kept: one name per non-empty line.
  // A name holding a control character is skipped and a missing resource gives
  // an empty list, each with a logged error.
  const std::vector<std::string>& Nicknames() const;

 private:
  mutable std::optional<std::vector<std::string>> nicknames;
};

}  // namespace game
