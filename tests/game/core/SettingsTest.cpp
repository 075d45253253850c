/*
 * Guards the authored game content and the loader that reads it. The first fixture lets a
 * downloader component read the real settings and pages, then checks that the needed keys exist
 * and that rosters, scenes, colours and names agree with each other. The second fixture looks at
 * the loader itself: the held copy against its root, and the defaults that remain when the JSON is
 * broken or wrongly typed. The loader is reset around each test and then holds what it first
 * loads, so a test writes its own settings file before it first asks for the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/CsvDownloader.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::GameSettings;
using game::SettingsLoader;
using testing_support::LogCapture;

// The authored settings and pages, read as the start-up reads them.
class AuthoredContentTest : public game_tests::GameTest {
 protected:
  // The asset root is left alone here, so the authored files are read. The capture starts before
  // the downloader exists and ends with this method, so the count covers the wake-up and nothing
  // that a test body logs later.
  void SetUp() override {
    LogCapture log;
    // Made without arguments, it is expected to fill the table behind
    // SettingsLoader::Parameters(), which the tests read.
    Create("Downloader").AddComponent<game::CsvDownloader>();
    loadErrors = log.Count(engine::LogLevel::Error);
  }
  // Asks whether the key is there instead of reading its value, because a lookup gives 0 for an
  // absent key and 0 may also be a real value.
  bool Has(const std::string& key) const { return SettingsLoader::Parameters().Parameters().count(key) == 1; }
  // Returns the absent keys themselves, so a failed comparison with an empty list prints them by
  // name.
  std::vector<std::string> Missing(const std::vector<std::string>& keys) const {
    std::vector<std::string> missing;
    for (const auto& key : keys) {
      if (!Has(key)) missing.push_back(key);
    }
    return missing;
  }
  int loadErrors = 0;
};

// The pages as their README tells them: row 0 the header, column 0 the row
// name, every numeric cell "<row>_<header>", the first page of this order
// winning a key two pages define. Read here apart from the game's reader.
std::map<std::string, float> ReadPagesByHand() {
  std::map<std::string, float> table;
  for (const char* page : {"1761667677", "2002542924", "1951390667", "1697122301", "1918884805"}) {
    const std::optional<std::string> text = engine::Resources::LoadText(std::string("GameSettings/") + page);
    // A missing page is reported but read as empty text, so the other pages are still checked.
    EXPECT_TRUE(text) << page;
    std::istringstream lines(text.value_or(""));
    std::vector<std::string> header;
    for (std::string line; std::getline(lines, line);) {
      // getline cuts at the line feed only, so a line that ended in CR LF still carries its CR,
      // which would spoil the last header or number.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> cells;
      std::istringstream row(line);
      // An empty last cell is lost here: "a,b," gives two cells. That changes nothing, since empty
      // value cells are passed over below.
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
      // A blank line before the header leaves it empty, so the next line is tried; a blank line
      // later has no cells and adds nothing.
      if (header.empty()) {
        header = cells;
        continue;
      }
      for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i) {
        char* end = nullptr;
        // strtof stops at the first character it cannot use, so a cell counts only if it was read
        // to its terminator: "12.5x" stops at the x and is skipped. The separate check for an
        // empty cell is needed because its end is already the terminator, and it would pass as 0.
        const float value = std::strtof(cells[i].c_str(), &end);
        if (cells[i].empty() || *end != '\0') continue;  // empty or a word
        // emplace leaves an existing entry alone; together with the page order this makes the
        // first definition win, both within a page and between pages.
        table.emplace(cells[0] + "_" + header[i], value);
      }
    }
  }
  return table;
}

TEST_F(AuthoredContentTest, LoadsWithoutErrors) {
  EXPECT_EQ(loadErrors, 0);
  // The floor catches a load that logs no error yet brings in next to nothing.
  EXPECT_GT(SettingsLoader::Parameters().Count(), 250u);
}

TEST_F(AuthoredContentTest, EveryCellOfThePagesReadsAsItsNumber) {
  const std::map<std::string, float> expected = ReadPagesByHand();
  // Without this floor, a reading by hand that found nothing would let the loop below pass without
  // checking a key.
  ASSERT_GT(expected.size(), 250u);
  const auto& table = SettingsLoader::Parameters().Parameters();
  // Equal sizes, together with every expected key being found below, prove that the two key sets
  // are the same.
  EXPECT_EQ(table.size(), expected.size()) << "no key more, none less";
  for (const auto& [key, value] : expected) {
    auto it = table.find(key);
    // Stops the test here, because the next line reads through the iterator.
    ASSERT_NE(it, table.end()) << key;
    EXPECT_FLOAT_EQ(it->second, value) << key;
  }
}

TEST_F(AuthoredContentTest, EveryUnitKindHasEveryPerUnitKey) {
  // Each name is a column header. A card whose key is Dog needs Dog_price, Dog_rarity and so on,
  // since a key left out of the pages would quietly read as 0 in play, with only a logged error.
  const std::vector<std::string> names = {
      "price",       "rarity",        "cooldown",    "health",         "damage",    "movSpeed",          "dropChance",
      "unlockLevel", "defaultAmount", "attackRange", "attackDuration", "viewRange", "pushingResistance", "spawnCount"};
  const GameSettings& settings = SettingsLoader::GetSettings();
  ASSERT_GE(settings.AllCards.size(), 15u);
  for (const game::UnitCardPtr& card : settings.AllCards) {
    std::vector<std::string> keys;
    // Built from unitNameKey and not from name, because the row names in the pages carry the key.
    for (const auto& n : names) keys.push_back(card->unitNameKey + "_" + n);
    EXPECT_EQ(Missing(keys), std::vector<std::string>{}) << card->unitNameKey;
  }
}

TEST_F(AuthoredContentTest, EveryGlobalModeUpgradeRewardAndPresetKeyExists) {
  std::vector<std::string> keys = {"MaxMana_DefaultPreset",
                                   "ManaRegenDuration_DefaultPreset",
                                   "ManaRegenAmount_DefaultPreset",
                                   "CardUpgrade_Max",
                                   "UnitUpgradeDamage_percent",
                                   "UnitUpgradeHealth_percent",
                                   "PlayerLevel_DefaultPreset",
                                   "PlayerXp_DefaultPreset",
                                   "PlayerGold_DefaultPreset",
                                   "PlayerDiamonds_DefaultPreset",
                                   "PlayerLevelStartXp_DefaultPreset",
                                   "PlayerLevel_Max",
                                   "PlayerCupsInc_percent",
                                   "ChestWinFill_min",
                                   "ChestWinFill_max",
                                   "CardsToOpenChest_max",
                                   "PlayerChestAmount_DefaultPreset",
                                   "PlayerDeckUnitAmountToPlay_min",
                                   "PlayerDeckUnitAmountToPlay_max",
                                   "DesertZoneCups_Max"};
  for (const char* mode : {"TarvexMode", "ConquestMode", "KingsMode"}) {
    keys.push_back(std::string(mode) + "_goldGain");
    keys.push_back(std::string(mode) + "_increaseSpeed");
  }
  // Suffixes 2 to 10 give nine entries per family, one for each of the stored levels 0 to 8 named
  // further down.
  for (int n = 2; n <= 10; ++n) {
    // Keys match letter for letter, so the spelling here has to stay the same as in the pages;
    // change both together or not at all.
    for (const char* family :
         {"CardUpgradeAmount_lvl", "CardUpgradeCost_lvl", "CardUpgradePlayerLevelRequirenment_lvl"}) {
      keys.push_back(family + std::to_string(n));
    }
  }
  for (int n = 1; n <= 4; ++n) {
    keys.push_back("ChestCardsTier" + std::to_string(n) + "_Max");
    keys.push_back("ChestCardsTier" + std::to_string(n) + "_VictoriesToSet");
  }
  for (const char* reward : {"XpReward", "GoldReward", "DiamondsReward", "AmountOfUnitsToDrop",
                             "AmountOfCardsPerUnitDrop", "ChestFillCardsDrop"}) {
    keys.push_back(std::string(reward) + "_min");
    keys.push_back(std::string(reward) + "_max");
  }
  EXPECT_EQ(Missing(keys), std::vector<std::string>{});
}

TEST_F(AuthoredContentTest, RosterListsAreConsistent) {
  const GameSettings& settings = SettingsLoader::GetSettings();
  // The set holds addresses, so it compares cards by identity and not by name. A card listed twice
  // goes in once, which makes the set smaller than the list.
  std::set<const game::UnitCard*> collectable;
  for (const auto& card : settings.UnitCards) collectable.insert(card.get());
  EXPECT_EQ(collectable.size(), settings.UnitCards.size()) << "no card is listed twice";
  for (const char* key : {"King", "Castle", "Mine"}) {
    game::UnitCardPtr card = settings.FindCard(key);
    // The card has to be found by its key although it is missing from the collectable list, so the
    // lookup must cover more than that list.
    ASSERT_TRUE(card) << key;
    EXPECT_EQ(collectable.count(card.get()), 0u) << key << " is not a collectable card";
  }
  ASSERT_FALSE(settings.FirstDropList.empty());
  for (const auto& card : settings.FirstDropList) {
    EXPECT_EQ(collectable.count(card.get()), 1u) << card->name;
    EXPECT_GT(card->CardDefaultAmount(), 0) << card->name << " must grant copies on the first start";
    EXPECT_EQ(card->amount, 0) << card->name << " is granted only while its authored amount is 0";
  }
  int startDeckCost = 0;
  for (const auto& card : settings.startDeck) {
    // The count must be exactly 1, which demands that the card is in the first drop and also that
    // it is not there twice.
    const bool firstDrop = std::count(settings.FirstDropList.begin(), settings.FirstDropList.end(), card) == 1;
    EXPECT_TRUE(firstDrop) << card->name << " must be owned from the start";
    startDeckCost += card->Cost();
  }
  EXPECT_LE(startDeckCost, 30) << "one of each start card fits the formation budget";
  // The army a new player is handed must stand on copies the player owns, or the deck screen counts below zero.
  ASSERT_TRUE(settings.startFormation);
  for (const auto& entry : settings.startFormation->Data()) {
    ASSERT_TRUE(entry.card);
    // Each position fields one unit, so an entry with four positions needs a default amount of at
    // least 4. The cast keeps the comparison between signed numbers.
    EXPECT_LE(static_cast<int>(entry.positions.size()), entry.card->CardDefaultAmount())
        << "the starter formation fields more units of " << entry.card->name << " than a new player owns";
  }
  EXPECT_LE(game::UnitReferences::MaxCardLevel(), 9) << "the upgrade lists cover stored levels 0 to 8";
  EXPECT_GE(SettingsLoader::GetSettings().Global.MaxGold(), 30) << "a full formation must not start below zero";
}

TEST_F(AuthoredContentTest, ScenesAndLevels) {
  const GameSettings& settings = SettingsLoader::GetSettings();
  EXPECT_EQ(settings.sceneNames.mainMenu, "MainMenu");
  EXPECT_EQ(settings.sceneNames.firstTutorialScene, "Tutorial Map 1");
  ASSERT_EQ(settings.BattleLevels.size(), 3u);
  for (std::size_t i = 0; i < settings.BattleLevels.size(); ++i) {
    // The index starts at 0 but the scene names at 1: level 0 is "Battle Map 1" with the icon
    // "LevelIcons/Battle Map 1".
    const std::string scene = "Battle Map " + std::to_string(i + 1);
    EXPECT_EQ(settings.BattleLevels[i].sceneName, scene);
    EXPECT_EQ(settings.BattleLevels[i].icon, "LevelIcons/" + scene);
  }
  EXPECT_EQ(settings.factionColors.factionColorsSetter.size(), 3u);
  // Each side reads as its name at a glance: a swapped or unread colour fails.
  using game::FactionColor;
  const engine::Color white = settings.factionColors.GetColor(FactionColor::White);
  const engine::Color blue = settings.factionColors.GetColor(FactionColor::Blue);
  const engine::Color red = settings.factionColors.GetColor(FactionColor::Red);
  // The darkest channel is tested, so all three have to be bright; a strong tint would pull one of
  // them below 0.9.
  EXPECT_GT(std::min({white.r, white.g, white.b}), 0.9f);
  // Blue has to beat the stronger of the other two channels by more than 0.3, which leaves the
  // exact shade free: (0.2, 0.4, 0.9) passes, (0.5, 0.5, 0.7) does not.
  EXPECT_GT(blue.b, std::max(blue.r, blue.g) + 0.3f);
  EXPECT_GT(red.r, std::max(red.g, red.b) + 0.3f);
  for (const engine::Color& c : {white, blue, red}) EXPECT_FLOAT_EQ(c.a, 1.f);
  // The bot's names are the lines of the list, in order.
  const std::optional<std::string> list = engine::Resources::LoadText(settings.AI.nicknamesTextAsset);
  ASSERT_TRUE(list);
  std::vector<std::string> lines;
  std::istringstream text(*list);
  // The list is split here by hand, apart from the game's own reader, with carriage returns and
  // empty lines dropped so that both sides should agree.
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  // Keeps two empty lists from counting as a match.
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(settings.AI.Nicknames(), lines);
}

class SettingsLoaderTest : public game_tests::GameTest {};

TEST_F(SettingsLoaderTest, TheCopyIsPrivateButSharesItsSubAssets) {
  GameSettings& copy = SettingsLoader::GetSettings();
  std::shared_ptr<GameSettings> root = SettingsLoader::GetSettingsRoot();
  EXPECT_NE(&copy, root.get());
  EXPECT_EQ(&SettingsLoader::GetSettings(), &copy) << "later calls return the held copy";
  // The parameter table and the cards are the same objects in copy and root, so a change to one of
  // them through the copy also reaches the root. Global is different: the writes below must stay
  // in the copy.
  EXPECT_EQ(copy.ParameterValues, root->ParameterValues);
  ASSERT_FALSE(copy.UnitCards.empty());
  EXPECT_EQ(copy.UnitCards[0], root->UnitCards[0]);
  engine::GameObject& plane = Create("Plane");
  // A transform belongs to a scene, so it must not find its way into the root that later copies
  // would be made from.
  copy.Global.MainPlane = plane.GetTransform();
  copy.Global.findEnemyFrequency = 9.f;
  EXPECT_FALSE(root->Global.MainPlane);
  EXPECT_EQ(root->Global.findEnemyFrequency, 0.5f);
}

TEST_F(SettingsLoaderTest, ABrokenAssetGivesDefaultsAndALoggedError) {
  UseOwnAssets();
  WriteAsset("GameSettings/DefaultGameSettings.json", "{ not json");
  LogCapture log;
  GameSettings& settings = SettingsLoader::GetSettings();
  EXPECT_TRUE(log.Contains("missing or unreadable"));
  EXPECT_TRUE(settings.UnitCards.empty());
  // The parameter table has to exist even when no asset could be read, so that lookups still have
  // something to ask.
  ASSERT_TRUE(settings.ParameterValues);
  EXPECT_EQ(settings.sceneNames.mainMenu, "MainMenu");
  EXPECT_EQ(settings.Global.tooFarToBaseDistance, 15.5f);
}

TEST_F(SettingsLoaderTest, WrongTypesAndUnknownNamesKeepDefaults) {
  UseOwnAssets();
  // Each bad value falls out alone and its neighbours survive. Of the three UnitCards entries only
  // "A" remains: "Ghost" names no card and 7 is not a name. The wrongly typed defaultLevel leaves
  // both level fields at -1, findEnemyFrequency stays at 0.5 while nearToBaseDistance beside it
  // becomes 2, and A_bad is dropped while A_price is kept.
  WriteAsset("GameSettings/DefaultGameSettings.json", R"({
    "Cards": [{"name": "A", "unitNameKey": "A", "defaultLevel": "zero"}, {"unitNameKey": "Nameless"}],
    "UnitCards": ["A", "Ghost", 7],
    "Global": {"findEnemyFrequency": "fast", "nearToBaseDistance": 2},
    "ParameterValues": {"parameters": {"A_price": 4, "A_bad": "x"}}
  })");
  LogCapture log;
  GameSettings& settings = SettingsLoader::GetSettings();
  ASSERT_EQ(settings.UnitCards.size(), 1u);
  EXPECT_EQ(settings.UnitCards[0]->defaultLevel, -1);
  EXPECT_EQ(settings.UnitCards[0]->level, -1);
  EXPECT_EQ(settings.Global.findEnemyFrequency, 0.5f);
  EXPECT_EQ(settings.Global.nearToBaseDistance, 2.f);
  EXPECT_EQ(settings.ParameterValues->Parameters(), (game::ParameterDictionary{{"A_price", 4.f}}));
  // The message gives the path to the field with the card's name in it, not its index, so the
  // entry can be found in the file.
  EXPECT_TRUE(log.Contains("'Cards.A.defaultLevel' should be an integer"));
  EXPECT_TRUE(log.Contains("a card without a name is skipped"));
  EXPECT_TRUE(log.Contains("unknown card 'Ghost'"));
  EXPECT_TRUE(log.Contains("'Global.findEnemyFrequency' should be a number"));
}

TEST_F(SettingsLoaderTest, TutorialStageIsReadFromTheStoreOnEveryCall) {
  // The store is new for this test and no stage has been written, so this is the answer for a
  // first start.
  EXPECT_TRUE(GameSettings::IsFirstBattleTutorial());
  Store().SetInt("TutorialStage", 1);
  EXPECT_TRUE(GameSettings::IsTutorialMenuStage());
  // The stage is changed through the store and not through GameSettings, so a stage remembered
  // from the call above would still answer for 1.
  Store().SetInt("TutorialStage", -1);
  EXPECT_TRUE(GameSettings::TutorialDisabled());
  EXPECT_EQ(GameSettings::TutorialStage(), -1);
}

}  // namespace
