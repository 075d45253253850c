/*
 * Checks how a formation is written to the preference store, read back and laid out from a preset.
 * A saved formation is a count plus a unit key and a position text for each index, and the count
 * decides how far loading looks. GetFormationDeck needs a known unit and a readable position,
 * while GetSavedDeck asks only for the unit, so the same store can yield decks of different
 * length. The fixture replaces the settings' cards with two of its own, against which saved names
 * are matched.
 */
#include <gtest/gtest.h>

#include "game/core/ApplicationEnterPoint.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using engine::Vec3;
using game::DeckLoader;
using game::SpawnedUnitData;
using game::UnitCardPtr;

class DeckLoaderTest : public game_tests::GameTest {
 protected:
  void SetUp() override {
    game::SettingsLoader::GetSettings().UnitCards.clear();
    dog = AddCard("Dog");
    archer = AddCard("Archer");
  }
  static UnitCardPtr AddCard(const std::string& key) {
    auto card = std::make_shared<game::UnitCard>();
    card->name = key;
    card->unitNameKey = key;
    game::SettingsLoader::GetSettings().UnitCards.push_back(card);
    // Drops whatever was built from the card list before this card joined it.
    game::PlayerCardsData::ResetForTests();
    return card;
  }
  // Writes one entry's two keys but not the count, so a test can set a count that disagrees with
  // the entries.
  static void SaveEntry(int index, const std::string& unit, const std::string& position) {
    Store().SetString(DeckLoader::UnitSaveId(index), unit);
    Store().SetString(DeckLoader::PositionSaveId(index), position);
  }

  UnitCardPtr dog;
  UnitCardPtr archer;
};

TEST_F(DeckLoaderTest, SavedFormationLoadsBackInOrderOnTheGround) {
  // The height is not stored, so 0.7 comes back as 0, and coordinates are kept to four decimals:
  // 1.23456 is saved and loaded as 1.2346. A unit placed twice stays two entries.
  const std::vector<SpawnedUnitData> placed{
      {dog, Vec3{1.5f, 0.f, -2.25f}}, {archer, Vec3{1.23456f, 0.7f, -3.f}}, {dog, Vec3{-4.f, 0.f, 0.f}}};
  DeckLoader::SaveFormationDeck(placed);
  EXPECT_FALSE(Store().PendingChanges()) << "flushed";
  EXPECT_EQ(Store().GetString(DeckLoader::PositionSaveId(0)), "1.5;-2.25");
  EXPECT_EQ(Store().GetString(DeckLoader::PositionSaveId(1)), "1.2346;-3");

  const std::vector<SpawnedUnitData> expected{
      {dog, Vec3{1.5f, 0.f, -2.25f}}, {archer, Vec3{1.2346f, 0.f, -3.f}}, {dog, Vec3{-4.f, 0.f, 0.f}}};
  EXPECT_EQ(DeckLoader::GetFormationDeck(), expected);
  EXPECT_EQ(DeckLoader::GetSavedDeck(), (std::vector<UnitCardPtr>{dog, archer, dog}));

  // A shorter formation saved over it: the third entry's keys stay but are not read.
  DeckLoader::SaveFormationDeck({placed[1], placed[0]});
  EXPECT_EQ(Store().GetInt(DeckLoader::CountSaveId), 2);
  EXPECT_TRUE(Store().HasKey(DeckLoader::UnitSaveId(2)));
  EXPECT_EQ(DeckLoader::GetFormationDeck(),
            (std::vector<SpawnedUnitData>{{archer, Vec3{1.2346f, 0.f, -3.f}}, {dog, Vec3{1.5f, 0.f, -2.25f}}}));
}

// A true half goes to the even digit: 0.03125 becomes 0.0312 because 2 is even, 0.09375 becomes
// 0.0938 because 7 is odd. Trailing zeros are dropped, so 2 is written as "2", and the height is
// ignored.
TEST_F(DeckLoaderTest, PositionTextRoundsHalvesToEven) {
  struct Case {
    Vec3 position;
    const char* text;
  };
  // 1/32 and 3/32 are exact in binary, so their fifth decimal is a true half.
  const Case cases[] = {{{0.03125f, 0.f, 0.09375f}, "0.0312;0.0938"},
                        {{-0.03125f, 9.f, 2.f}, "-0.0312;2"},
                        {{1.23456f, 0.7f, -3.f}, "1.2346;-3"},
                        {{0.000125f, 0.f, -1000.5f}, "0.0001;-1000.5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DeckLoader::PositionToString(c.position), c.text) << c.text;
  }
}

TEST_F(DeckLoaderTest, BrokenEntriesAreSkippedLoggedAndKeptInTheStore) {
  testing_support::LogCapture log;
  // Covers indexes 0 to 5, so the reader has to pass the gap at 4 to reach the last entry.
  Store().SetInt(DeckLoader::CountSaveId, 6);
  SaveEntry(0, "Dog", "1;2");
  SaveEntry(1, "Dragon", "3;4");     // unknown unit
  SaveEntry(2, "Archer", "five;6");  // bad number
  SaveEntry(3, "Archer", "7");       // no z
  // index 4 absent altogether
  Store().SetString(DeckLoader::UnitSaveId(5), "Archer");  // no position key
  Store().Flush();

  EXPECT_EQ(DeckLoader::GetFormationDeck(), (std::vector<SpawnedUnitData>{{dog, Vec3{1.f, 0.f, 2.f}}}));
  EXPECT_TRUE(log.Contains("Saved formation unit 1 'Dragon' matches no card; skipped"));
  EXPECT_TRUE(log.Contains("Saved formation unit 2 'Archer' has an unreadable position; skipped"));
  EXPECT_TRUE(log.Contains("Saved formation unit 3 'Archer' has an unreadable position; skipped"));
  EXPECT_TRUE(log.Contains("Saved formation unit 5 'Archer' has no position; skipped"));

  EXPECT_FALSE(Store().PendingChanges()) << "loading writes nothing";
  EXPECT_EQ(Store().GetInt(DeckLoader::CountSaveId), 6);
  EXPECT_EQ(Store().GetString(DeckLoader::UnitSaveId(1)), "Dragon");
  EXPECT_EQ(Store().GetString(DeckLoader::PositionSaveId(2)), "five;6");

  // Positions do not matter here, so entries 2, 3 and 5 count as archers; only the unknown Dragon
  // and the empty index 4 drop out.
  EXPECT_EQ(DeckLoader::GetSavedDeck(), (std::vector<UnitCardPtr>{dog, archer, archer, archer}));
}

TEST_F(DeckLoaderTest, NegativeCountLoadsNothingWithAnError) {
  testing_support::LogCapture log;
  Store().SetInt(DeckLoader::CountSaveId, -3);
  // A readable entry is there, so the empty result can only be due to the count.
  SaveEntry(0, "Dog", "1;2");
  EXPECT_TRUE(DeckLoader::GetFormationDeck().empty());
  EXPECT_TRUE(log.Contains("Saved formation count -3 is negative; loading no units"));
}

// Found by fuzzing: a count of twenty million hung the deck screen on a walk through absent keys.
TEST_F(DeckLoaderTest, HugeCountReadsOnlyTheFirstEntriesWithAnError) {
  testing_support::LogCapture log;
  Store().SetInt(DeckLoader::CountSaveId, 20000000);
  SaveEntry(0, "Dog", "1;2");
  // With the limit at 200 this is index 199, the last one read; the next line fills index 200,
  // which must stay out.
  SaveEntry(DeckLoader::MaxSavedUnits - 1, "Archer", "3;4");
  SaveEntry(DeckLoader::MaxSavedUnits, "Archer", "5;6");  // past the limit
  EXPECT_EQ(DeckLoader::GetFormationDeck(),
            (std::vector<SpawnedUnitData>{{dog, Vec3{1.f, 0.f, 2.f}}, {archer, Vec3{3.f, 0.f, 4.f}}}));
  EXPECT_EQ(DeckLoader::GetSavedDeck(), (std::vector<UnitCardPtr>{dog, archer}));
  EXPECT_TRUE(log.Contains("Saved formation count 20000000 is above 200; loading the first 200 units"));
}

TEST_F(DeckLoaderTest, EmptySavedDeckFallsBackToTheStartDeckOnlyAfterTheTutorials) {
  game::SettingsLoader::GetSettings().startDeck = {archer};
  // The start deck stays hidden until DisableTutorial stores stage -1; a saved deck then takes
  // precedence over it.
  EXPECT_TRUE(DeckLoader::GetSavedDeck().empty()) << "tutorial still due";
  game::ApplicationEnterPoint::DisableTutorial();
  EXPECT_EQ(DeckLoader::GetSavedDeck(), (std::vector<UnitCardPtr>{archer}));
  DeckLoader::SaveDeck({dog});
  EXPECT_EQ(DeckLoader::GetSavedDeck(), (std::vector<UnitCardPtr>{dog}));
}

TEST_F(DeckLoaderTest, PresetGivesOneRecordPerPositionInEntryOrder) {
  game::DeckPreset preset;
  // Positions are copied whole, so heights such as 2 and 5 survive here, unlike those of a saved
  // formation.
  preset.spawnedUnitData = {{archer, {Vec3{1, 2, 3}, Vec3{4, 5, 6}}}, {dog, {Vec3{7, 0, 8}}}};
  EXPECT_EQ(DeckLoader::GetFormationDeckFromPreset(preset),
            (std::vector<SpawnedUnitData>{{archer, Vec3{1, 2, 3}}, {archer, Vec3{4, 5, 6}}, {dog, Vec3{7, 0, 8}}}));
}

TEST_F(DeckLoaderTest, ClearingRemovesTheFormationKeys) {
  DeckLoader::SaveFormationDeck({{dog, Vec3{1, 0, 1}}});
  // An unrelated key that must survive, which rules out clearing the whole store.
  Store().SetString("PlayerName", "kept");
  DeckLoader::ClearDeckPresetPrefs();
  EXPECT_FALSE(Store().HasKey(DeckLoader::CountSaveId));
  EXPECT_FALSE(Store().HasKey(DeckLoader::UnitSaveId(0)));
  EXPECT_FALSE(Store().HasKey(DeckLoader::PositionSaveId(0)));
  EXPECT_TRUE(Store().HasKey("PlayerName"));
  EXPECT_TRUE(DeckLoader::GetFormationDeck().empty());
}

}  // namespace
