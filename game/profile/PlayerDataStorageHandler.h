#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"
#include "game/profile/TopInfoSetup.h"

namespace game {

// The player's persistent profile: gold, diamonds, experience and level, win
// streak, total wins and bonus-chest progress, all in the preference store.
// Operations are static; the menu's instance refreshes its top bar.
class PlayerDataStorageHandler : public LazySingleton<PlayerDataStorageHandler> {
 public:
  static constexpr std::string_view GoldCountSaveId = "PlayerGoldSaved";
  static constexpr std::string_view DiamondsCountSaveId = "PlayerDiamondsSaved";
  static constexpr std::string_view CurrentXpCountSaveId = "PlayerXPSaved";
  static constexpr std::string_view CurrentLevelSaveId = "PlayerLevelSaved";
  static constexpr std::string_view CurrentWinStreak = "PlayerWinStreak";
  static constexpr std::string_view CurrentWinsTotalSaveId = "PlayerWins";
  static constexpr std::string_view ChestProgressSaveId = "ChestSavedProgress";
  static constexpr std::string_view ChestRandomParamId = "ChestWinFill";

  engine::Ref<TopInfoSetup> infoSetup;

  static int PlayerLevel();  // 0-based
  static int PlayerLevelMenu() { return PlayerLevel() + 1; }
  static int PlayerXp();
  static int WinStreak();
  static int WinTotal();

  static int DefaultGold();
  static int DefaultDiamonds();
  static int DefaultXp();
  static int DefaultLevel();
  static int LevelStartXp();
  // "PlayerLevel_Max", kept within 0..MaxLevelLimit.
  static int MaxLevel();
  // Far above any level the game is balanced for; a balance table asking for
  // more would have the first requirement list fill gigabytes.
  static constexpr int MaxLevelLimit = 1000;
  static float CupsIncrement();  // growth factor of the XP requirements
  static constexpr int DefaultStreak = 0;

  static int PlayerGold();
  static bool CheckForGold(int amount);
  static bool CheckForDiamonds(int amount);
  static bool TrySpendGold(int amount);
  static bool TrySpendDiamonds(int amount);
  static void AddGold(int amount);
  static void AddDiamonds(int amount);

  // Adds (or with a negative value takes) experience, never below 0, and moves
  // the level up or down as far as the total calls for.
  static void AddXp(int value);
  // req[L]: total XP at which stored level L is reached (req[0] only seeds the list).
  static const std::vector<int>& LevelProgressRequirement();
  static float CurrentXpProgress();  // fill of the XP bar, 0..1
  static std::string CurrentXpProgressText();
  // At (or, after a lowered maximum, above) the highest level.
  static bool LevelMastered() { return PlayerLevel() >= MaxLevel(); }

  static void IncreaseWinStreak();
  static void ResetWinStreak();
  static void IncreaseWinTotal();
  static void AddAmountToChest(int amount);
  static void AddProgressToChesRandom();

  void UpdateData();
  void UpdateGold();
  void UpdateDiamonds();
  void UpdateLevelProgress();

  void Start() override { UpdateData(); }

  // Forgets the cached requirement list (tests).
  static void ResetForTests();

 private:
  static int StoredInt(std::string_view key, int fallback);
  static void StoreAndFlush(std::string_view key, int value);
};

}  // namespace game
