/*
 * Checks how a card reads its numbers and how its level and amount travel to the preference store
 * and back. Prices, cooldowns and chances are looked up in the parameter table on each call,
 * whereas the upgrade limits are read once and then kept. Save writes the player's two numbers and
 * LoadData restores them, or works out defaults when nothing is stored.
 */
#include <gtest/gtest.h>

#include "game/core/UnitCard.h"
#include "game/core/UnitReferences.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::UnitCard;
using game::UnitReferences;
using testing_support::LogCapture;

class UnitCardTest : public game_tests::GameTest {
 protected:
  static UnitCard Card(const std::string& key, int defaultLevel) {
    UnitCard card;
    card.name = key;
    card.unitNameKey = key;
    card.defaultLevel = defaultLevel;
    card.level = defaultLevel;
    return card;
  }
};

TEST_F(UnitCardTest, NumbersComeFromTheTableOnEveryCallAndTruncate) {
  // Whole numbers are cut toward zero, not rounded: 3.9 gives 3, 29.99 gives 29 and -0.5 gives 0,
  // where rounding down would give -1.
  SetParameters({{"Dog_price", 3.9f}, {"Dog_cooldown", 1.5f}, {"Dog_dropChance", 29.99f}, {"Dog_unlockLevel", -0.5f}});
  UnitCard dog = Card("Dog", -1);
  EXPECT_EQ(dog.Cost(), 3);
  EXPECT_EQ(dog.CardDefSpawnCd(), 1.5f);
  EXPECT_EQ(dog.CardUnlockChance(), 29);
  EXPECT_EQ(dog.CardUnlockLevel(), 0);
  SetParameters({{"Dog_price", 7.f}});
  EXPECT_EQ(dog.Cost(), 7) << "a changed table is seen at once";
  LogCapture log;
  EXPECT_EQ(dog.CardDefHealth(), 0.f);
  EXPECT_TRUE(log.Contains("Can't find parameter keyword 'Dog_health'"));
}

TEST_F(UnitCardTest, KeysAndPaths) {
  UnitCard ninja = Card("Ninja", -1);
  EXPECT_EQ(ninja.CardAmSavedPrefsId(), "Ninja_savedAm");
  EXPECT_EQ(ninja.CardLvlSavedPrefsId(), "Ninja_savedLvl");
  EXPECT_EQ(ninja.UnitTemplatePath(), "SpriteUnits/Ninja Sprite");
}

TEST_F(UnitCardTest, FreshStoreGivesTheAuthoredDefaults) {
  SetParameters({{"A_defaultAmount", 4.f}, {"B_defaultAmount", 4.f}});
  // Level -1 means locked, so A loads with 0 copies in spite of its default of 4, while B, owned
  // at level 0, gets its 4.
  UnitCard locked = Card("A", -1);
  locked.amount = 9;  // authored in memory; the load replaces it
  locked.LoadData();
  EXPECT_EQ(locked.level, -1);
  EXPECT_EQ(locked.amount, 0);
  EXPECT_FALSE(locked.IsUnlocked());
  UnitCard owned = Card("B", 0);
  owned.LoadData();
  EXPECT_EQ(owned.level, 0);
  EXPECT_EQ(owned.amount, 4);
  EXPECT_TRUE(owned.IsUnlocked());
}

TEST_F(UnitCardTest, SaveThenLoadRestoresBothNumbersIncludingLocked) {
  SetParameters({{"A_defaultAmount", 4.f}});
  for (int level : {-1, 0, 7}) {
    UnitCard card = Card("A", 0);
    card.level = level;
    card.amount = 11 + level;
    card.Save();
    EXPECT_FALSE(Store().PendingChanges()) << "Save flushes";
    // The fresh card defaults to level 0, so a level of -1 or 7 after loading can only come from
    // the store.
    UnitCard reloaded = Card("A", 0);
    reloaded.LoadData();
    EXPECT_EQ(reloaded.level, level);
    EXPECT_EQ(reloaded.amount, 11 + level);
  }
  engine::PreferenceStore::OpenShared(m_dataDir.Path() / "prefs.sqlite");  // reopen from disk
  UnitCard fromDisk = Card("A", 0);
  fromDisk.LoadData();
  EXPECT_EQ(fromDisk.level, 7);
  EXPECT_EQ(fromDisk.amount, 18);
}

TEST_F(UnitCardTest, MaxLevelAndUpgradeListsAreReadOnceAndKept) {
  game::ParameterDictionary p{
      {"CardUpgrade_Max", 4.8f}, {"UnitUpgradeDamage_percent", 0.1f}, {"UnitUpgradeHealth_percent", 0.2f}};
  // The first entry of both lists is what reaching level 2 takes. All nine levels from 2 to 10 are
  // read, although the maximum is 4.
  for (int n = 2; n <= 10; ++n) {
    p["CardUpgradeCost_lvl" + std::to_string(n)] = static_cast<float>(n * 100);
    p["CardUpgradeAmount_lvl" + std::to_string(n)] = static_cast<float>(n);
  }
  SetParameters(p);
  EXPECT_EQ(UnitReferences::MaxCardLevel(), 4);
  EXPECT_EQ(UnitReferences::CardNextLevelDamageIncreasing(), 0.1f);
  EXPECT_EQ(UnitReferences::CardNextLevelHealthIncreasing(), 0.2f);
  EXPECT_EQ(UnitReferences::UpgradeRequirementInGold(),
            (std::vector<int>{200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(UnitReferences::UpgradeRequirementInCards(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  SetParameters({{"CardUpgrade_Max", 1.f}});
  EXPECT_EQ(UnitReferences::MaxCardLevel(), 4) << "cached for the process";
  EXPECT_EQ(UnitReferences::UpgradeRequirementInGold().front(), 200);

  UnitCard card = Card("A", 0);
  card.level = 4;
  // Measured against the kept maximum of 4; the new table's 1 plays no part.
  EXPECT_TRUE(card.ReachedMaxLevel());
  card.level = -1;
  EXPECT_FALSE(card.ReachedMaxLevel());
}

}  // namespace
