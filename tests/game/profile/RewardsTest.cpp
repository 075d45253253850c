/*
 * Checks what chest openings and battles pay out and what they leave in the player's saved data.
 * The fixture supplies the balance table and an empty card collection; each test adds cards and
 * saved counters, grants a reward through the handler, a chest opening or a battle result, then
 * compares the returned list with the store. Some tests also reopen the store from its file, so
 * that what they read there is what was really written. The ranges for gold, XP, units and copies
 * are one wide, which fixes the amounts while the choice of cards stays random.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/profile/BattleRewards.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/ChestOpening.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/profile/RewardHandler.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::ChestRewardType;
using game::RewardHandler;
using game::RewardResult;
using game::UnitCardPtr;

// A small balance table and a collection of cards made for each case.
class RewardsTest : public game_tests::GameTest {
 protected:
  void SetUp() override {
    // The upper bound of a roll is excluded, so a range such as 30 to 31 can only give 30. The
    // exact amounts expected below rest on this, and widening a range here would make them vary.
    m_parameters = {{"CardUpgrade_Max", 5.f},
                    {"UnitUpgradeDamage_percent", 0.1f},
                    {"UnitUpgradeHealth_percent", 0.1f},
                    {"CardsToOpenChest_max", 10.f},
                    {"PlayerGold_DefaultPreset", 100.f},
                    {"PlayerXp_DefaultPreset", 0.f},
                    {"PlayerLevel_DefaultPreset", 0.f},
                    {"PlayerChestAmount_DefaultPreset", 0.f},
                    {"ChestFillCardsDrop_min", 1.f},
                    {"ChestFillCardsDrop_max", 4.f},
                    {"PlayerLevelStartXp_DefaultPreset", 100.f},
                    {"PlayerCupsInc_percent", 1.5f},
                    {"PlayerLevel_Max", 3.f},
                    {"XpReward_min", 40.f},
                    {"XpReward_max", 41.f},
                    {"GoldReward_min", 30.f},
                    {"GoldReward_max", 31.f},
                    {"AmountOfUnitsToDrop_min", 2.f},
                    {"AmountOfUnitsToDrop_max", 3.f},
                    {"AmountOfCardsPerUnitDrop_min", 2.f},
                    {"AmountOfCardsPerUnitDrop_max", 3.f}};
    // This call also hands the whole table to the settings; until it runs, the values assigned
    // above exist only in the fixture's own map.
    SetTiers({0, 3, 10, 25});
    // The settings object is shared between tests, so cards added by an earlier one have to go
    // before this one adds its own.
    game::SettingsLoader::GetSettings().UnitCards.clear();
    game::PlayerCardsData::ResetForTests();
  }

  // Changes one value but submits the full table again, so everything set before stays in force.
  void Set(const std::string& key, float value) {
    m_parameters[key] = value;
    SetParameters(m_parameters);
  }
  // Tiers 1 to 4 fill the chest by 10, 20, 30 and 40 cards. The list must hold at least four
  // thresholds, since it is indexed without a bounds check.
  void SetTiers(const std::vector<int>& victories) {
    for (int tier = 1; tier <= 4; ++tier) {
      m_parameters["ChestCardsTier" + std::to_string(tier) + "_Max"] = static_cast<float>(10 * tier);
      m_parameters["ChestCardsTier" + std::to_string(tier) + "_VictoriesToSet"] =
          static_cast<float>(victories[static_cast<std::size_t>(tier - 1)]);
    }
    SetParameters(m_parameters);
  }

  // A collectable card; `owned` cards start unlocked at level 0.
  UnitCardPtr AddCard(const std::string& key, bool owned, int dropChance = 10, int defaultAmount = 5) {
    auto card = std::make_shared<game::UnitCard>();
    card->name = key;
    card->unitNameKey = key;
    card->unitName = key;
    // Level -1 stands for a card that is still locked.
    card->defaultLevel = owned ? 0 : -1;
    // The card's balance values are stored under keys that begin with its name, and they have to
    // be in place before LoadData runs on the card.
    Set(key + "_dropChance", static_cast<float>(dropChance));
    Set(key + "_defaultAmount", static_cast<float>(defaultAmount));
    Set(key + "_unlockLevel", 0.f);
    card->LoadData();
    game::SettingsLoader::GetSettings().UnitCards.push_back(card);
    // Repeated after each added card, because the collection has just changed under the player's
    // card data.
    game::PlayerCardsData::ResetForTests();
    return card;
  }
  // The count of chests reads as 1 when nothing is saved, so 2 means the first chest, with its
  // fixed list, is already behind the player.
  static void FirstChestDone() { Store().SetInt(RewardHandler::ChestOpenAmount, 2); }
  // Keeps the order of the reward, which the first chest's test compares as well as the names.
  static std::vector<std::string> Keys(const RewardHandler::CardsReward& reward) {
    std::vector<std::string> keys;
    for (const auto& [card, copies] : reward) keys.push_back(card->unitNameKey);
    return keys;
  }

  game::ParameterDictionary m_parameters;
};

// The tier is chosen from the wins saved before this victory is added. With thresholds from 5 up
// and 4 saved wins the new total is 5, which would meet tier 1 and pay 10, yet the expected fill
// is 40.
TEST_F(RewardsTest, AVictorysChestFillIsTheLastTierWhoseThresholdTheWinsMeet) {
  struct Case {
    std::vector<int> thresholds;
    int wins;
    int fill;
  };
  const Case cases[] = {
      {{0, 3, 10, 25}, 4, 20},   // tier 2
      {{0, 3, 10, 25}, 0, 10},   // tier 1
      {{0, 3, 10, 25}, 25, 40},  // tier 4
      {{5, 6, 7, 8}, 4, 40},     // none qualifies: tier 4's amount
      {{0, 10, 3, 25}, 4, 30},   // the order 1 to 4 decides, not the thresholds' order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wins " << c.wins << ", tier 1 threshold " << c.thresholds[0]);
    SetTiers(c.thresholds);
    // Asking for the reward raises the saved total by one, so each case has to write its own
    // starting count.
    Store().SetInt(game::PlayerDataStorageHandler::CurrentWinsTotalSaveId, c.wins);
    EXPECT_EQ(RewardHandler::GetSpecificReward(ChestRewardType::ChestFillCardsDrop).GetRewardAmount(), c.fill);
    EXPECT_EQ(game::PlayerDataStorageHandler::WinTotal(), c.wins + 1) << "the victory is counted";
  }
}

// Dog and Ninja have a drop chance of 0, so only the fixed list can bring them, and they arrive in
// that list's order, not the order they were added. The second chest asks for two units, but
// Archer alone has a chance, so one entry comes back.
TEST_F(RewardsTest, TheFirstChestIsTheFirstDropListWhateverTheChancesThenChestsRoll) {
  UnitCardPtr dog = AddCard("Dog", true, 0);
  UnitCardPtr ninja = AddCard("Ninja", true, 0);
  AddCard("Archer", true, 50);
  game::SettingsLoader::GetSettings().FirstDropList = {ninja, dog};
  EXPECT_EQ(Keys(RewardHandler::GetCardsReward()), (std::vector<std::string>{"Ninja", "Dog"}));
  EXPECT_EQ(Store().GetInt(RewardHandler::ChestOpenAmount, 1), 2);
  EXPECT_EQ(Keys(RewardHandler::GetCardsReward()), (std::vector<std::string>{"Archer"}))
      << "the second chest draws by chance; cards without a chance never drop";
  EXPECT_EQ(Store().GetInt(RewardHandler::ChestOpenAmount, 1), 3);
}

// Two of three cards are drawn. After a locked card the other locked one is barred, which leaves
// Owned; after Owned, which can't repeat, only a locked one remains. Either way exactly one is
// new, whatever the seed. Drawing doesn't unlock anything, so all 40 rounds start from the same
// collection.
TEST_F(RewardsTest, AChestHoldsAtMostOneNewUnitAndNeverOneTwice) {
  FirstChestDone();
  AddCard("Owned", true);
  AddCard("Locked", false);
  AddCard("Locked2", false);
  std::map<std::string, int> firstPicks;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    const RewardHandler::CardsReward reward = RewardHandler::GetCardsReward();
    const std::vector<std::string> keys = Keys(reward);
    ASSERT_EQ(keys.size(), 2u) << "two units to drop";
    EXPECT_NE(keys[0], keys[1]);
    int locked = 0;
    for (const auto& [card, copies] : reward) locked += card->IsUnlocked() ? 0 : 1;
    EXPECT_EQ(locked, 1) << "one new unit, and the owned card after a new one";
    ++firstPicks[keys[0]];
  }
  EXPECT_GT(firstPicks["Owned"], 0) << "either order happens";
  EXPECT_GT(firstPicks["Locked"] + firstPicks["Locked2"], 0);
}

TEST_F(RewardsTest, AnExhaustedPoolEndsThePickingWithOneError) {
  FirstChestDone();
  // The range 3 to 4 asks for three units while the collection has two, so the third pick finds
  // nothing left.
  Set("AmountOfUnitsToDrop_min", 3.f);
  Set("AmountOfUnitsToDrop_max", 4.f);
  AddCard("Dog", true);
  AddCard("Ninja", true);
  testing_support::LogCapture log;
  EXPECT_EQ(RewardHandler::GetCardsReward().size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Didnt found cards to give for level - 0"));
}

TEST_F(RewardsTest, ALockedCardComesWithItsDefaultCopiesAsNewAndAnOwnedOneWithARolledCount) {
  FirstChestDone();
  // The default of 9 copies differs from the rolled 2, so using the wrong source for an owned card
  // would show in the amount.
  AddCard("Owned", true, 10, 9);
  UnitCardPtr locked = AddCard("Locked", false, 10, 5);
  // Ten cards are exactly what CardsToOpenChest_max asks for.
  Store().SetInt(game::BonusChestStore::ChestProgressSaveId, 10);
  const std::vector<RewardResult> results = game::ChestOpening::Open(false);
  ASSERT_EQ(results.size(), 3u);
  // Leaves out the last entry, the gold, since the loop reads the card of each result.
  for (const RewardResult& r : std::vector<RewardResult>(results.begin(), results.end() - 1)) {
    SCOPED_TRACE(r.CardResult->unitNameKey);
    EXPECT_EQ(r.Type, ChestRewardType::AmountOfUnitsToDrop);
    EXPECT_EQ(r.IsNew, r.CardResult == locked);
    EXPECT_EQ(r.Amount, r.CardResult == locked ? 5 : 2) << "default copies for the new card, a roll in [2, 3) else";
  }
  // Opening the chest has already applied the result to the card object: it is unlocked and holds
  // its 5 copies without a further call.
  EXPECT_TRUE(locked->IsUnlocked());
  EXPECT_EQ(locked->amount, 5);
  EXPECT_EQ(results.back().Type, ChestRewardType::GoldReward);
  EXPECT_EQ(results.back().Amount, 30);
}

TEST_F(RewardsTest, AnOpeningIsOneCommitAndKeepsTheSurplusOfAnOverFullChest) {
  FirstChestDone();
  UnitCardPtr dog = AddCard("Dog", true);
  UnitCardPtr ninja = AddCard("Ninja", true);
  Store().SetInt(game::BonusChestStore::ChestProgressSaveId, 12);
  // Writes the test's own setup first, so that the pending check after the opening speaks for the
  // opening alone.
  Store().Flush();
  ASSERT_TRUE(game::BonusChestStore::CanOpen());
  game::ChestOpening::Open(false);
  EXPECT_FALSE(Store().PendingChanges()) << "everything of the opening is on disk at once";

  // What a process killed now leaves behind: the file alone.
  const std::filesystem::path file = Store().File();
  // Replaces the shared store with one read from disk, so the checks below can't be met by values
  // held only in memory.
  engine::PreferenceStore::OpenShared(file);
  EXPECT_EQ(game::BonusChestStore::ChestCurrentCards(), 2) << "the surplus carries over";
  EXPECT_EQ(game::PlayerDataStorageHandler::PlayerGold(), 130);
  for (const UnitCardPtr& card : {dog, ninja}) {
    // Reads the card again from the reopened store; 5 default copies and 2 rolled ones make 7.
    card->LoadData();
    EXPECT_EQ(card->amount, 5 + 2) << card->unitNameKey;
  }
  EXPECT_EQ(Store().GetInt(RewardHandler::ChestOpenAmount, 1), 3);
}

// With no cards in the collection the gold is the only entry: the roll of 30 becomes 90.
TEST_F(RewardsTest, AChestWithNoCardToDropGivesThreeTimesTheGold) {
  FirstChestDone();
  Store().SetInt(game::BonusChestStore::ChestProgressSaveId, 10);
  const std::vector<RewardResult> results = game::ChestOpening::Open(false);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Type, ChestRewardType::GoldReward);
  EXPECT_EQ(results[0].Amount, 90);
}

TEST_F(RewardsTest, AVictoryPaysGoldChestFillAndXpInOneCommit) {
  // Four saved wins meet tier 2 of the default thresholds (3, but not 10), hence the fill of 20
  // below.
  Store().SetInt(game::PlayerDataStorageHandler::CurrentWinsTotalSaveId, 4);
  Store().SetInt(game::PlayerDataStorageHandler::CurrentWinStreak, 2);
  game_tests::AnalyticsRecorder analytics;
  const std::vector<RewardResult> results = game::BattleRewards::GrantVictory();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].Type, ChestRewardType::GoldReward);
  EXPECT_EQ(results[1].Type, ChestRewardType::ChestFillCardsDrop);
  EXPECT_EQ(results[2].Type, ChestRewardType::XpReward);
  EXPECT_FALSE(Store().PendingChanges());
  engine::PreferenceStore::OpenShared(Store().File());
  EXPECT_EQ(game::PlayerDataStorageHandler::PlayerGold(), 130);
  EXPECT_EQ(game::BonusChestStore::ChestCurrentCards(), 20);
  EXPECT_EQ(game::BonusChestStore::ChestQueueToAdd(), 20) << "the menu animates the fill";
  EXPECT_EQ(game::PlayerDataStorageHandler::PlayerXp(), 40);
  EXPECT_EQ(game::PlayerDataStorageHandler::WinTotal(), 5);
  EXPECT_EQ(game::PlayerDataStorageHandler::WinStreak(), 3);
  EXPECT_EQ(analytics.Names().back(), "Battle");
  EXPECT_EQ(analytics.events.back().status, game::ProgressionStatus::Complete);
}

// The loss is half the roll in whole numbers, taken from the saved XP and stopped at 0, while the
// result reports the full loss. The level follows the XP down: 260 - 20 = 240 is under 250, so
// level 1 becomes 0.
TEST_F(RewardsTest, ADefeatTakesHalfAnXpRollNeverBelowZeroAndMayLowerTheLevel) {
  struct Case {
    int xp, level, roll, shown, xpAfter, levelAfter;
  };
  // Requirements: level 1 at 250 XP, level 2 at 475.
  const Case cases[] = {
      {0, 0, 40, -20, 0, 0},     // nothing to lose: stays at 0, the tile shows the loss
      {300, 1, 7, -3, 297, 1},   // 7 / 2 truncates to 3
      {260, 1, 40, -20, 240, 0},  // below level 1's requirement: level lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "xp " << c.xp << ", roll " << c.roll);
    Set("XpReward_min", static_cast<float>(c.roll));
    Set("XpReward_max", static_cast<float>(c.roll + 1));
    Store().SetInt(game::PlayerDataStorageHandler::CurrentXpCountSaveId, c.xp);
    Store().SetInt(game::PlayerDataStorageHandler::CurrentLevelSaveId, c.level);
    // Written again for each case, so that the 0 checked below comes from this defeat and not from
    // the one before.
    Store().SetInt(game::PlayerDataStorageHandler::CurrentWinStreak, 4);
    const std::vector<RewardResult> results = game::BattleRewards::GrantDefeat();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Type, ChestRewardType::XpReward);
    EXPECT_EQ(results[0].Amount, c.shown);
    EXPECT_EQ(game::PlayerDataStorageHandler::PlayerXp(), c.xpAfter);
    EXPECT_EQ(game::PlayerDataStorageHandler::PlayerLevel(), c.levelAfter);
    EXPECT_EQ(game::PlayerDataStorageHandler::WinStreak(), 0);
    EXPECT_FALSE(Store().PendingChanges());
  }
}

// The dog is already owned, so an ordinary chest would give it the rolled 2 copies; here it gets
// its default 3. Entries follow the start deck's order, with the gold last, and the test puts no
// chest progress in the store beforehand.
TEST_F(RewardsTest, TheMenuTutorialsChestHoldsTheStartDeckAndExactlyAHundredGold) {
  FirstChestDone();
  UnitCardPtr dog = AddCard("Dog", true, 10, 3);
  UnitCardPtr locked = AddCard("Locked", false, 10, 4);
  game::SettingsLoader::GetSettings().startDeck = {dog, locked};
  const std::vector<RewardResult> results = game::ChestOpening::Open(true);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].Amount, 3) << "the dog always comes with its default copies";
  EXPECT_EQ(results[1].Amount, 4);
  EXPECT_TRUE(results[1].IsNew);
  EXPECT_EQ(results[2].Amount, game::ChestOpening::TutorialGold);
}

}  // namespace
