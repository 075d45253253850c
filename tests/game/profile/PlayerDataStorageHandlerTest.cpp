/*
 * Checks the stored player profile: XP and the level derived from it, gold and diamonds, win
 * counts and chest progress. SetUp supplies presets that stand in as long as nothing is stored,
 * and the functions then read and write the store, which some tests also inspect directly. The
 * level comes from comparing total XP with a list of requirements that is built once, so the
 * parameters must be set before its first use. When a handler exists in the scene, its top bar
 * follows the changes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/profile/PlayerDataStorageHandler.h"
#include "game/profile/TopInfoSetup.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::PlayerDataStorageHandler;
using Profile = game::PlayerDataStorageHandler;

class ProfileTest : public game_tests::GameTest {
 protected:
  void SetUp() override {
    SetParameters({{"PlayerLevelStartXp_DefaultPreset", 100.f},
                   {"PlayerCupsInc_percent", 1.5f},
                   {"PlayerLevel_Max", 3.f},
                   {"PlayerLevel_DefaultPreset", 0.f},
                   {"PlayerXp_DefaultPreset", 0.f},
                   {"PlayerGold_DefaultPreset", 150.f},
                   {"PlayerDiamonds_DefaultPreset", 20.f},
                   {"ChestWinFill_min", 2.f},
                   {"ChestWinFill_max", 5.f}});
  }
  static std::vector<std::pair<std::string, int>> Scores(const game_tests::AnalyticsRecorder& r) {
    std::vector<std::pair<std::string, int>> scores;
    // An event without a score is recorded as -1, so it shows up as a mismatch in the comparison.
    for (const auto& e : r.events) scores.emplace_back(e.name, e.score.value_or(-1));
    return scores;
  }
};

// The steps between entries grow by 1.5: 100, then +150, +225 and +337.5. The last sum is 812.5,
// which rounds to the even 812. A maximum level of 3 needs four entries, for levels 0 to 3.
TEST_F(ProfileTest, RequirementListGrowsByTheFactorRoundingHalvesToEven) {
  EXPECT_EQ(Profile::LevelProgressRequirement(), (std::vector<int>{100, 250, 475, 812}));
  SetParameters({{"PlayerLevelStartXp_DefaultPreset", 1.f}});
  EXPECT_EQ(Profile::LevelProgressRequirement().size(), 4u) << "built once for the process";
}

// A balance page asking for a billion levels stalled the start on a 4 GB list (fuzz seed csv_rebuild/billion-levels).
TEST_F(ProfileTest, AMaximumLevelBeyondTheLimitIsCutWithAnError) {
  // The capture has to be in place before the parameters are used, because the cut is reported in
  // the log.
  testing_support::LogCapture log;
  SetParameters(
      {{"PlayerLevelStartXp_DefaultPreset", 100.f}, {"PlayerCupsInc_percent", 1.5f}, {"PlayerLevel_Max", 1e9f}});
  EXPECT_EQ(Profile::MaxLevel(), Profile::MaxLevelLimit);
  const std::vector<int>& req = Profile::LevelProgressRequirement();
  ASSERT_EQ(req.size(), static_cast<std::size_t>(Profile::MaxLevelLimit) + 1);
  EXPECT_EQ(req.back(), std::numeric_limits<int>::max()) << "requirements past the int range stay at its top";
  EXPECT_TRUE(log.Contains("Parameter 'PlayerLevel_Max' is 1000000000, above the 1000 levels the game supports"));
  // The highest entries are capped at this same value, and meeting a requirement exactly is
  // enough, so this much XP reaches the last level.
  Profile::AddXp(std::numeric_limits<int>::max());
  EXPECT_EQ(Profile::PlayerLevel(), Profile::MaxLevelLimit);
}

TEST_F(ProfileTest, AddXpMovesSeveralLevelsInEitherDirection) {
  game_tests::AnalyticsRecorder analytics;
  // 500 XP passes 250 and 475 but not 812, which gives level 2. Taking 300 away leaves 200, below
  // 250, and the level returns to 0. Each single step sends its own event with the level just
  // reached.
  Profile::AddXp(500);
  EXPECT_EQ(Profile::PlayerLevel(), 2);
  EXPECT_EQ(Profile::PlayerXp(), 500);
  Profile::AddXp(-300);
  EXPECT_EQ(Profile::PlayerXp(), 200);
  EXPECT_EQ(Profile::PlayerLevel(), 0);
  EXPECT_EQ(Scores(analytics), (std::vector<std::pair<std::string, int>>{{"Player level increased", 1},
                                                                         {"Player level increased", 2},
                                                                         {"Player level decreased", 1},
                                                                         {"Player level decreased", 0}}));
  EXPECT_FALSE(Store().PendingChanges());
}

// Taking 80 from 50 stops at 0. At the top level there is no next requirement, so the bar is full
// and the text shows the plain total.
TEST_F(ProfileTest, XpNeverGoesNegativeAndTheLevelStopsAtTheTop) {
  Profile::AddXp(50);
  Profile::AddXp(-80);
  EXPECT_EQ(Profile::PlayerXp(), 0);
  Profile::AddXp(100000);
  EXPECT_EQ(Profile::PlayerLevel(), 3);
  EXPECT_TRUE(Profile::LevelMastered());
  EXPECT_EQ(Profile::CurrentXpProgress(), 1.f);
  EXPECT_EQ(Profile::CurrentXpProgressText(), "100000");
}

// Progress must cope with a level beyond the list. Adding 0 XP is enough to derive the level
// again: 300 lies between 250 and 475, which is level 1.
TEST_F(ProfileTest, AStoredLevelAboveTheTopIsBroughtBackInRange) {
  Store().SetInt("PlayerLevelSaved", 7);
  Store().SetInt("PlayerXPSaved", 300);
  EXPECT_EQ(Profile::CurrentXpProgress(), 1.f);
  Profile::AddXp(0);
  EXPECT_EQ(Profile::PlayerLevel(), 1);
}

TEST_F(ProfileTest, XpBarFillsFromTheCurrentLevelsRequirement) {
  Profile::AddXp(125);
  EXPECT_FLOAT_EQ(Profile::CurrentXpProgress(), 0.5f) << "level 0 counts from 0 to req[1]";
  EXPECT_EQ(Profile::CurrentXpProgressText(), "125 / 250");
  Profile::AddXp(200);  // 325, level 1
  // The bar covers the span of the current level: 75 of 225 here, a third. The menu shows levels
  // from 1, so level 1 reads as 2.
  EXPECT_FLOAT_EQ(Profile::CurrentXpProgress(), (325.f - 250.f) / (475.f - 250.f));
  EXPECT_EQ(Profile::CurrentXpProgressText(), "325 / 475");
  EXPECT_EQ(Profile::PlayerLevelMenu(), 2);
}

TEST_F(ProfileTest, FreshProfileReadsThePresetsAndCurrencySpendsExactly) {
  EXPECT_EQ(Profile::PlayerLevel(), 0);
  EXPECT_TRUE(Profile::CheckForGold(150));
  EXPECT_FALSE(Profile::CheckForGold(151));
  EXPECT_FALSE(Profile::TrySpendGold(151));
  EXPECT_TRUE(Profile::TrySpendGold(150));
  // The fallback of -1 tells a stored 0 from a missing entry, which would bring back the preset of
  // 150.
  EXPECT_EQ(Store().GetInt("PlayerGoldSaved", -1), 0);
  EXPECT_FALSE(Store().PendingChanges());
  Profile::AddDiamonds(5);
  EXPECT_TRUE(Profile::TrySpendDiamonds(25));
  EXPECT_FALSE(Profile::TrySpendDiamonds(1));
  Profile::AddGold(-10);
  EXPECT_EQ(Store().GetInt("PlayerGoldSaved", 0), -10) << "adding does not check the sign";
}

TEST_F(ProfileTest, StreaksWinsAndChestProgress) {
  Profile::IncreaseWinStreak();
  Profile::IncreaseWinStreak();
  EXPECT_EQ(Profile::WinStreak(), 2);
  EXPECT_TRUE(Store().PendingChanges()) << "streak writes wait for the next flush";
  Profile::ResetWinStreak();
  EXPECT_EQ(Profile::WinStreak(), 0);
  Profile::IncreaseWinTotal();
  EXPECT_EQ(Profile::WinTotal(), 1);
  // Recording a win also writes out the streak changes that were still pending.
  EXPECT_FALSE(Store().PendingChanges());
  Profile::AddAmountToChest(3);
  EXPECT_EQ(Store().GetInt("ChestSavedProgress", -1), 3) << "an absent chest counts from 0";
  // Each draw is 2, 3 or 4, so twenty of them add 40 to 80 to the 3 already there.
  for (int i = 0; i < 20; ++i) Profile::AddProgressToChesRandom();
  const int progress = Store().GetInt("ChestSavedProgress", -1);
  EXPECT_GE(progress, 3 + 20 * 2);
  EXPECT_LE(progress, 3 + 20 * 4) << "draws from [min, max)";
}

TEST_F(ProfileTest, TheMenuInstanceRefreshesItsTopBar) {
  engine::GameObject& bar = Create("Top Bar");
  game::TopInfoSetup& info = bar.AddComponent<game::TopInfoSetup>();
  PlayerDataStorageHandler& handler = Create("Profile").AddComponent<PlayerDataStorageHandler>();
  handler.infoSetup = info;
  // Only the XP is stored. The first Step derives level 1 from 300, and the bar shows it as 2.
  Store().SetInt("PlayerXPSaved", 300);  // level not yet derived
  Step();
  EXPECT_EQ(info.Gold(), 150);
  EXPECT_EQ(info.Diamonds(), 20);
  EXPECT_EQ(info.Level(), 2) << "the first run normalises the level";
  EXPECT_EQ(info.XpText(), "300 / 475");
  // No Step follows the spending, so the bar has to be updated within the call itself.
  Profile::TrySpendGold(100);
  EXPECT_EQ(info.Gold(), 50);
  Profile::AddDiamonds(1);
  EXPECT_EQ(info.Diamonds(), 21);
}

}  // namespace
