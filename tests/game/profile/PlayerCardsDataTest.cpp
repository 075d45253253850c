/*
 * Checks the rules for a player's unit cards: granting copies, unlocking, upgrading, pricing,
 * scaling damage and health, and ordering the card list. SetUp fills the parameter table, Card
 * builds a card and adds its unlock level to that table, and the functions of PlayerCardsData then
 * work from the card and the parameters. A card's level counts from 0, with -1 for a locked card.
 * Prices are read under the level plus 2, so a card at level 0 uses the lvl2 entries.
 */
#include <gtest/gtest.h>

#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::PlayerCardsData;
using game::UnitCard;
using game::UnitCardPtr;

class CardCollectionTest : public game_tests::GameTest {
 protected:
  void SetUp() override {
    game::ParameterDictionary p{{"CardUpgrade_Max", 3.f},
                                {"UnitUpgradeDamage_percent", 0.1f},
                                {"UnitUpgradeHealth_percent", 0.25f},
                                {"PlayerGold_DefaultPreset", 100.f},
                                {"PlayerLevel_DefaultPreset", 0.f},
                                {"Dog_damage", 20.f},
                                {"Dog_health", 40.f},
                                {"Dog_defaultAmount", 3.f}};
    // The entries follow simple formulas so that expected values can be worked out: lvl3 costs 75
    // gold and 6 copies and needs player level 1.
    for (int n = 2; n <= 10; ++n) {
      p["CardUpgradeCost_lvl" + std::to_string(n)] = static_cast<float>(n * 25);
      p["CardUpgradeAmount_lvl" + std::to_string(n)] = static_cast<float>(n * 2);
      p["CardUpgradePlayerLevelRequirenment_lvl" + std::to_string(n)] = static_cast<float>(n - 2);
    }
    SetParameters(p);
  }
  static UnitCardPtr Card(const std::string& name, int level, float unlockLevel = 0.f) {
    auto card = std::make_shared<UnitCard>();
    card->name = name;
    card->unitNameKey = name;
    card->level = level;
    // The lambda runs at once and passes on the current table with one key added, so the values
    // from SetUp and from cards made earlier are kept.
    game::SettingsLoader::Parameters().UpdateParameters([&] {
      game::ParameterDictionary p = game::SettingsLoader::Parameters().Parameters();
      p[name + "_unlockLevel"] = unlockLevel;
      return p;
    }());
    return card;
  }
};

// The first grant raises the level from -1 to 0 and sends the event. The second finds the card
// unlocked and only adds copies.
TEST_F(CardCollectionTest, GrantingALockedCardUnlocksItOnceWithOneEvent) {
  game_tests::AnalyticsRecorder analytics;
  UnitCardPtr dog = Card("Dog", -1);
  PlayerCardsData::IncreaseCardAmountBy(*dog, 3);
  EXPECT_EQ(dog->amount, 3);
  EXPECT_EQ(dog->level, 0);
  PlayerCardsData::IncreaseCardAmountBy(*dog, 2);
  EXPECT_EQ(dog->amount, 5);
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Got new Unit : Dog"}));
  UnitCard reloaded = *dog;
  // The copy's amount is wiped before loading, so the 5 can only come from saved data.
  reloaded.amount = 0;
  reloaded.LoadData();
  EXPECT_EQ(reloaded.amount, 5) << "saved";
}

// The maximum is 3, so the step from 2 to 3 sends the event, and the attempt after it changes
// nothing and sends no second one. At the top, cost, required copies and progress all read 0.
TEST_F(CardCollectionTest, UpgradesClimbToTheTopAndStopThere) {
  game_tests::AnalyticsRecorder analytics;
  UnitCardPtr dog = Card("Dog", 1);
  PlayerCardsData::UpgradePlayerCard(*dog);
  EXPECT_EQ(dog->level, 2);
  EXPECT_TRUE(analytics.events.empty());
  PlayerCardsData::UpgradePlayerCard(*dog);
  EXPECT_EQ(dog->level, 3);
  EXPECT_TRUE(dog->ReachedMaxLevel());
  PlayerCardsData::UpgradePlayerCard(*dog);
  EXPECT_EQ(dog->level, 3) << "clamped";
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Unit Reached max level: Dog"}));
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeCostInGold(*dog), 0);
  EXPECT_EQ(PlayerCardsData::CardUpgradeRequirementInCards(*dog), 0);
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeProgress(*dog), 0.f);
  EXPECT_FALSE(PlayerCardsData::IsUpgradeAvailable(*dog));
}

// A locked card has to be unlocked by a grant first. Upgrading it logs an error and leaves the
// level at -1, while the price and progress queries answer 0.
TEST_F(CardCollectionTest, ALockedCardIsNeitherUpgradedNorPriced) {
  UnitCardPtr dog = Card("Dog", -1);
  testing_support::LogCapture log;
  PlayerCardsData::UpgradePlayerCard(*dog);
  EXPECT_EQ(dog->level, -1);
  EXPECT_TRUE(log.Contains("Locked card 'Dog' cannot be upgraded"));
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeCostInGold(*dog), 0);
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeProgress(*dog), 0.f);
  EXPECT_FALSE(PlayerCardsData::IsUpgradeAvailable(*dog));
}

// At level 0 with 2 copies the lvl2 entry asks for 4, so progress is 0.5. At level 2 the lvl4
// entry asks for 8, and 9 copies give 1.125. CheckCardCanUpgrade then agrees although the player's
// level is still 0 and the entry wants 2: it does not weigh that level.
TEST_F(CardCollectionTest, CostsAndRequirementsFollowTheShownLevelAfterTheUpgrade) {
  UnitCardPtr dog = Card("Dog", 0);
  dog->amount = 2;
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeCostInGold(*dog), 50) << "lvl2";
  EXPECT_EQ(PlayerCardsData::CardUpgradeRequirementInCards(*dog), 4);
  EXPECT_FLOAT_EQ(PlayerCardsData::GetCardUpgradeProgress(*dog), 0.5f);
  EXPECT_FALSE(PlayerCardsData::CheckCardCanUpgrade(*dog));
  dog->level = 2;
  dog->amount = 9;
  EXPECT_EQ(PlayerCardsData::GetCardUpgradeCostInGold(*dog), 100) << "lvl4";
  EXPECT_EQ(PlayerCardsData::CardUpgradePlayerLevelRequirement(*dog), 2);
  EXPECT_FLOAT_EQ(PlayerCardsData::GetCardUpgradeProgress(*dog), 9.f / 8.f) << "may exceed 1";
  EXPECT_TRUE(PlayerCardsData::CheckCardCanUpgrade(*dog));
}

TEST_F(CardCollectionTest, EligibilityNeedsThePlayersLevelAndGoldButNotCopies) {
  UnitCardPtr dog = Card("Dog", 1);  // lvl3: 75 gold, player level 1
  dog->amount = 0;
  EXPECT_FALSE(PlayerCardsData::IsUpgradeAvailable(*dog)) << "player level 0 is below 1";
  Store().SetInt("PlayerLevelSaved", 1);
  EXPECT_TRUE(PlayerCardsData::IsUpgradeAvailable(*dog)) << "100 gold covers 75; copies are not required";
  // Spending 30 of the preset 100 leaves 70, just short of the 75 needed, while the player's level
  // still suffices.
  game::PlayerDataStorageHandler::TrySpendGold(30);
  EXPECT_FALSE(PlayerCardsData::IsUpgradeAvailable(*dog)) << "70 gold";
}

TEST_F(CardCollectionTest, DamageAndHealthScaleWithTheLevel) {
  UnitCardPtr dog = Card("Dog", 0);
  struct Case {
    int level;
    float damage;
    float health;
  };
  // Values grow linearly from the base: damage is 20 * (1 + 0.1 * level) and health 40 * (1 + 0.25
  // * level). Level 4 gives 28 and 80. The formula also runs below 0, so a locked card shows 18
  // and 30.
  for (Case c : {Case{0, 20.f, 40.f}, Case{1, 22.f, 50.f}, Case{4, 28.f, 80.f}, Case{-1, 18.f, 30.f}}) {
    dog->level = c.level;
    EXPECT_FLOAT_EQ(PlayerCardsData::GetUnitDamage(*dog), c.damage) << c.level;
    EXPECT_FLOAT_EQ(PlayerCardsData::GetUnitHealth(*dog), c.health) << c.level;
  }
  dog->level = 1;
  EXPECT_FLOAT_EQ(PlayerCardsData::GetPlayerUnitAfterUpgradeDamage(*dog), 24.f);
  EXPECT_FLOAT_EQ(PlayerCardsData::GetPlayerUnitAfterUpgradeHealth(*dog), 60.f);
}

TEST_F(CardCollectionTest, TheListPutsUnlockedCardsFirstAndDropsUnusedOnes) {
  game::GameSettings& settings = game::SettingsLoader::GetSettings();
  UnitCardPtr lockedLow = Card("LockedLow", -1, 1.f);
  UnitCardPtr unlockedHigh = Card("UnlockedHigh", 0, 5.f);
  UnitCardPtr unlockedLow = Card("UnlockedLow", 0, 2.f);
  // Unlocked and with the lowest unlock level, this card would head the list if it were not
  // dropped.
  UnitCardPtr unused = Card("Old unused", 0, 0.f);
  UnitCardPtr lockedHigh = Card("LockedHigh", -1, 3.f);
  // The settings must be filled before the first call to AllUnitCards, which keeps the list it
  // builds. Within the unlocked and the locked group, cards are sorted by rising unlock level: 2,
  // 5, then 1, 3.
  settings.UnitCards = {lockedLow, unlockedHigh, unused, unlockedLow, lockedHigh};
  const auto& list = PlayerCardsData::AllUnitCards();
  std::vector<std::string> names;
  for (const auto& c : list) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"UnlockedLow", "UnlockedHigh", "LockedLow", "LockedHigh"}));
  // Unlocked with an unlock level of 1, this card would come first in a fresh list. The unchanged
  // front shows that the old order is kept.
  lockedLow->level = 0;
  EXPECT_EQ(PlayerCardsData::AllUnitCards().front()->name, "UnlockedLow") << "built once";
}

}  // namespace
