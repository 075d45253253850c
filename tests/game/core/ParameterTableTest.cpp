/*
 * Exercises the parameter table and the downloader that fills it from CSV pages. The table tests
 * fix what a lookup gives for a missing key and how floats become ints. The downloader tests write
 * pages as asset files, create the downloader as a component so that waking it can run the sync,
 * and then compare the whole table. They also watch the shared sync state: a rebuild has to clear
 * the flag and run the waiting work, even when there is no page to read.
 */
#include <gtest/gtest.h>

#include "game/core/CsvDownloader.h"
#include "game/core/UnitsSettings.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::CsvDownloader;
using game::DataSyncHandler;
using game::ParameterDictionary;
using game::UnitsSettings;
using testing_support::LogCapture;

TEST(UnitsSettingsTest, MissingKeysAndAnEmptyTableReadZeroWithTheirErrors) {
  LogCapture log;
  UnitsSettings table;
  // A missing key reads as 0 in both cases; only the logged text tells an empty table from a
  // filled one that lacks the key.
  EXPECT_EQ(table.GetValue("Dog_price"), 0.f);
  EXPECT_TRUE(log.Contains("Dictionary is empty, can't get 'Dog_price'"));
  table.UpdateParameters({{"Dog_health", 50.f}});
  EXPECT_EQ(table.GetValue("Dog_price"), 0.f);
  EXPECT_TRUE(log.Contains("Can't find parameter keyword 'Dog_price'"));
  EXPECT_EQ(table.GetValue("Dog_health"), 50.f);
  EXPECT_EQ(table.GetValue("dog_health"), 0.f) << "keys are case-sensitive";
}

TEST(UnitsSettingsTest, ValueListIntReadsSuffixesInOrderAndZeroForAGap) {
  UnitsSettings table;
  ParameterDictionary p;
  // Level 2 holds 20.9 and has to read as 20, so a conversion that rounds would show up as 21.
  for (int n = 2; n <= 10; ++n) p["CardUpgradeCost_lvl" + std::to_string(n)] = static_cast<float>(n * 10) + 0.9f;
  p.erase("CardUpgradeCost_lvl5");
  table.UpdateParameters(p);
  LogCapture log;
  // The upper bound is exclusive: 2 to 11 gives nine values, for suffixes 2 to 10. The gap keeps
  // its place as 0, so a value stays at index suffix minus 2; equal bounds give an empty list.
  EXPECT_EQ(table.GetValueListInt("CardUpgradeCost_lvl", 2, 11),
            (std::vector<int>{20, 30, 40, 0, 60, 70, 80, 90, 100}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Can't find parameter keyword 'CardUpgradeCost_lvl5'"));
  EXPECT_TRUE(table.GetValueList("CardUpgradeCost_lvl", 5, 5).empty());
}

TEST(UnitsSettingsTest, TruncationGoesTowardZeroAndSurvivesExtremes) {
  EXPECT_EQ(UnitsSettings::TruncateToInt(3.9f), 3);
  EXPECT_EQ(UnitsSettings::TruncateToInt(-3.9f), -3);
  // Converting a float outside the range of int, or NaN, is undefined behaviour in C++, so these
  // inputs need results of their own: the nearest end of the range, and 0 for NaN.
  EXPECT_EQ(UnitsSettings::TruncateToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(UnitsSettings::TruncateToInt(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(UnitsSettings::TruncateToInt(std::nanf("")), 0);
}

class CsvDownloaderTest : public game_tests::GameTest {
 protected:
  // With the root on an empty folder, a page that a test does not write is missing instead of
  // coming from the authored assets.
  void SetUp() override { UseOwnAssets(); }
  void WritePage(std::string_view sheet, const std::string& text) {
    WriteAsset("GameSettings/" + std::string(sheet) + ".csv", text);
  }
  // Wakes a downloader over `table`; Awake syncs when asked to.
  CsvDownloader& Downloader(std::shared_ptr<UnitsSettings> table, bool syncWhenCreated, bool makeDownload = false) {
    // The tests read the table right after this call without stepping the world, so they depend on
    // the wake-up and its sync running inside it.
    return Create("Downloader").AddComponent<CsvDownloader>(std::move(table), syncWhenCreated, makeDownload);
  }
};

TEST_F(CsvDownloaderTest, PagesMergeInTheirOrderAndTheFirstPageWins) {
  WritePage(CsvDownloader::UnitsSheet, "Unit,price\nDog,3\n");
  // Dog_price is defined twice and keeps the 3 of the units page. The second row has an empty
  // price cell, so it adds its lvl2 key and no CardUpgradeCost_price.
  WritePage(CsvDownloader::UpgradesSheet, "Unit,price,lvl2\nDog,99\nCardUpgradeCost,,25\n");
  WritePage(CsvDownloader::RewardsSheet, "Reward,min\nGoldReward,30\n");
  auto table = std::make_shared<UnitsSettings>();
  Downloader(table, true);
  EXPECT_EQ(table->Parameters(),
            (ParameterDictionary{{"CardUpgradeCost_lvl2", 25.f}, {"Dog_price", 3.f}, {"GoldReward_min", 30.f}}));
  EXPECT_FALSE(DataSyncHandler::SyncInProgress());
}

TEST_F(CsvDownloaderTest, UpgradesPageLosesToTheUnitsPageButStillAddsItsOwnKeys) {
  WritePage(CsvDownloader::UnitsSheet, "Unit,price\nDog,3\n");
  // The merge goes key by key: Dog loses to the earlier page while Cat, found only here, is added.
  WritePage(CsvDownloader::UpgradesSheet, "Unit,price\nDog,99\nCat,7\n");
  auto table = std::make_shared<UnitsSettings>();
  Downloader(table, true);
  EXPECT_EQ(table->Parameters(), (ParameterDictionary{{"Cat_price", 7.f}, {"Dog_price", 3.f}}));
}

TEST_F(CsvDownloaderTest, AFilledTableIsKeptAndNoPageIsRead) {
  WritePage(CsvDownloader::UnitsSheet, "Unit,price\nDog,3\n");
  auto table = std::make_shared<UnitsSettings>();
  table->UpdateParameters({{"Saved_value", 1.f}});
  // Sync is asked for on creation, but the table has content and makeDownload is off, so the saved
  // entry stays alone.
  CsvDownloader& downloader = Downloader(table, true);
  EXPECT_EQ(table->Parameters(), (ParameterDictionary{{"Saved_value", 1.f}}));
  downloader.makeDownload = true;
  downloader.Sync();
  EXPECT_EQ(table->Parameters(), (ParameterDictionary{{"Dog_price", 3.f}})) << "a forced rebuild replaces the table";
}

TEST_F(CsvDownloaderTest, BrokenPagesNeverStopTheRebuild) {
  // The length of 9 is needed because the second byte is zero; without it the string would end
  // after the first byte.
  WritePage(CsvDownloader::UnitsSheet, std::string("\xff\x00\xfe\r\n,,,\x01", 9));
  WritePage(CsvDownloader::RewardsSheet, "Reward,min,max");  // header only
  // GameModes and DefaultPresets pages are missing.
  WritePage(CsvDownloader::UpgradesSheet, "Upgrade,Max\nCardUpgrade,9\n");
  auto table = std::make_shared<UnitsSettings>();
  Downloader(table, true);
  EXPECT_EQ(table->Parameters(), (ParameterDictionary{{"CardUpgrade_Max", 9.f}}));
}

TEST_F(CsvDownloaderTest, WithNoPagesAtAllTheTableIsEmptyAndTheSyncStillEnds) {
  auto table = std::make_shared<UnitsSettings>();
  bool waitingWorkRan = false;
  // The flag is raised by hand before the work is queued, as waiting code would find it during a
  // running sync.
  DataSyncHandler::SetSyncInProgress(true);
  DataSyncHandler::AppendToSyncComplete([&] { waitingWorkRan = true; });
  Downloader(table, true);
  EXPECT_EQ(table->Count(), 0u);
  EXPECT_TRUE(waitingWorkRan);
  EXPECT_FALSE(DataSyncHandler::SyncInProgress());
}

TEST_F(CsvDownloaderTest, WorkWaitingForTheRebuildRunsOnceInOrderAfterSyncEnded) {
  std::vector<std::string> order;
  DataSyncHandler::SetSyncInProgress(true);
  // The callback reads the flag itself, so the text it stores tells whether the sync had already
  // ended when it ran.
  DataSyncHandler::AppendToSyncComplete(
      [&] { order.push_back(DataSyncHandler::SyncInProgress() ? "first, still syncing" : "first"); });
  DataSyncHandler::AppendToSyncComplete([&] { order.push_back("second"); });
  // Created without a sync, so the queued work can first run at the LoadExisting call below.
  CsvDownloader& downloader = Downloader(std::make_shared<UnitsSettings>(), false);
  downloader.LoadExisting();
  // The second run must find the queue used up; otherwise the list would hold four entries.
  downloader.LoadExisting();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(DataSyncHandler::OnSyncComplete().Count(), 1u) << "only SyncEnded is left";
}

TEST_F(CsvDownloaderTest, PageOrderAndExportAddress) {
  // The order decides results, not just layout: for a key that two pages define, the earlier page
  // supplies the value.
  EXPECT_EQ(CsvDownloader::Pages(),
            (std::array<std::string_view, 5>{"1761667677", "2002542924", "1951390667", "1697122301", "1918884805"}));
  WriteAsset("GameSettings/DefaultGameSettings.json",
             R"({"BalanceSheet": {"serviceAddress": "https://sheets.example/d/", "GoogleSheetDocId": "DOC"}})");
  // The two fields of the settings and the page id are joined into one address, with the id as the
  // last query value.
  EXPECT_EQ(CsvDownloader::Url("42"), "https://sheets.example/d/DOC/export?format=csv&gid=42");
}

}  // namespace
