/*
 * Tests how a bot opponent is made from the player's record and deck. The win counts in the
 * preference store and the average level of the player's cards decide the bot's level and card
 * levels; the bot level plus one then selects a deck preset, whose copied cards become the enemy's
 * deck. New runs this whole path and also sets up the handler under the controller root. Record,
 * player deck and presets must be in place before the call, and random outcomes are checked by
 * gathering repeated draws into sets.
 */
#include "game/ai/AISetuper.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ai/BaseAIHandler.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using game::AISetuper;
using game::DeckPreset;
using game::DeckPresetPtr;
using game::UnitCardPtr;
using testing_support::LogCapture;

class AISetuperTest : public ai_tests::AiFixture {
 protected:
  // CreateBotDeck takes no record as an argument, so a test sets it here, in the store, before the
  // call.
  static void SetRecord(int winTotal, int winStreak) {
    Store().SetInt(game::PlayerDataStorageHandler::CurrentWinsTotalSaveId, winTotal);
    Store().SetInt(game::PlayerDataStorageHandler::CurrentWinStreak, winStreak);
  }
  // The player's deck with these card levels (private cards, so levels stay apart).
  void SetPlayerDeck(std::vector<int> levels) {
    Player().deck.clear();
    for (int level : levels) {
      auto card = std::make_shared<game::UnitCard>(*Card("Swordsman"));
      card->level = level;
      Player().deck.push_back(card);
    }
  }
  // A max of -1 leaves the range open above, as the candidates for level 50 show. Each card gets a
  // single spawn position, enough to tell whether positions survive the copying.
  static DeckPresetPtr Preset(std::string name, float min, float max, std::vector<UnitCardPtr> cards) {
    auto preset = std::make_shared<DeckPreset>();
    preset->name = std::move(name);
    preset->levelRange = {min, max};
    for (UnitCardPtr& card : cards) preset->spawnedUnitData.push_back({std::move(card), {{1.f, 0.f, 2.f}}});
    return preset;
  }
  static std::set<int> Levels(const std::vector<UnitCardPtr>& deck) {
    std::set<int> levels;
    for (const UnitCardPtr& card : deck) levels.insert(card->level);
    return levels;
  }
  // This is a reference into the loaded settings, so presets assigned through it are the ones
  // CreateBotDeck chooses from.
  game::AISettings& AI() { return game::SettingsLoader::GetSettings().AI; }
};

TEST_F(AISetuperTest, TheAverageCardLevelIsAnIntegerDivision) {
  struct Case {
    std::vector<int> levels;
    int avg;
  };
  // Fractions are cut off: 4 / 4 = 1, 1 / 3 = 0 and 17 / 2 = 8. An empty deck gives 0 instead of
  // dividing by zero.
  for (const Case& c : {Case{{0, 1, 1, 2}, 1}, Case{{0, 0, 1}, 0}, Case{{}, 0}, Case{{9, 8}, 8}}) {
    SetPlayerDeck(c.levels);
    EXPECT_EQ(AISetuper::AverageCardLevel(Player().deck), c.avg);
  }
}

TEST_F(AISetuperTest, TheBotFollowsThePlayersRecord) {
  struct Case {
    const char* what;
    int winTotal, winStreak, playerLevel;
    std::vector<int> deckLevels;
    std::set<int> botLevels;   // every level the draws may give
    std::set<int> cardLevels;  // every card level the draws may give
  };
  // Up to three wins the cards sit at the average, so {1, 2, 2} gives 5 / 3 = 1 even on a streak
  // of 3. From four wins they vary by one either way. At ten wins the streak decides: 2 gives a
  // bot within one level of the player and cards within one of the average, while 3 gives a bot up
  // to two levels above and cards two or three above. Results are held at 0 or more, and card
  // levels at 9 or less, so 8 + 2 ends as 9.
  const Case cases[] = {
      {"first wins: level 0, cards at avg", 3, 3, 7, {1, 2, 2}, {0}, {1}},
      {"four wins: level 0, cards avg + d", 4, 0, 7, {1, 1}, {0}, {0, 1, 2}},
      {"cards never below 0", 4, 0, 7, {0, 0}, {0}, {0, 1}},
      {"simple bot near the player", 10, 2, 7, {3}, {6, 7, 8}, {2, 3, 4}},
      {"powerful bot above the player", 10, 3, 7, {3}, {7, 8, 9}, {5, 6}},
      {"cards never above 9", 10, 5, 7, {8}, {7, 8, 9}, {9}},
      {"the bot level never below 0", 10, 0, 0, {0}, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    SetRecord(c.winTotal, c.winStreak);
    SetPlayerDeck(c.deckLevels);
    Player().Level = c.playerLevel;
    std::set<int> botLevels, cardLevels;
    // The sets must match exactly, so the draws have to be many enough to reach both ends of each
    // range.
    for (int draw = 0; draw < 200; ++draw) {
      AISetuper::CreateBotDeck(Enemy(), Player());
      botLevels.insert(Enemy().Level);
      for (int level : Levels(Enemy().deck)) cardLevels.insert(level);
    }
    EXPECT_EQ(botLevels, c.botLevels) << c.what;
    EXPECT_EQ(cardLevels, c.cardLevels) << c.what;
  }
}

TEST_F(AISetuperTest, ThePresetIsChosenForTheBotLevelPlusOne) {
  // The two ranges meet between 1 and 2, so a choice made with the bare bot level 0 would fit
  // neither, while 0 + 1 fits only the first.
  AI().BotDeckPresets = {Preset("low", 1, 1, {Card("Dog")}), Preset("high", 2, -1, {Card("Brute")})};
  SetRecord(0, 0);
  SetPlayerDeck({0});
  DeckPresetPtr preset = AISetuper::CreateBotDeck(Enemy(), Player());
  EXPECT_EQ(Enemy().Level, 0);
  EXPECT_EQ(preset->name, "low");
  ASSERT_EQ(Enemy().deck.size(), 1u);
  // This compares pointers: the returned preset and the faction share the same card objects, so a
  // level set on one shows in the other.
  EXPECT_EQ(Enemy().deck[0], preset->spawnedUnitData[0].card) << "the deck is the copy's cards";
}

TEST_F(AISetuperTest, CandidatesAreThePresetsWhoseRangeHoldsTheLevel) {
  AI().BotDeckPresets = {Preset("a", 1, 3, {Card("Dog")}), Preset("b", 5, -1, {Card("Archer")}),
                         Preset("c", 2, 6, {Card("Brute")})};
  struct Case {
    int level;
    std::set<std::string> names;
  };
  // Both ends of a range count as inside: level 3 still takes the preset for 1 to 3, and level 6
  // the one for 2 to 6. One level further, at 7, only the open range from 5 is left.
  for (const Case& c : {Case{1, {"a"}}, Case{3, {"a", "c"}}, Case{4, {"c"}}, Case{5, {"b", "c"}}, Case{6, {"b", "c"}},
                        Case{7, {"b"}}, Case{50, {"b"}}}) {
    std::set<std::string> seen;
    for (int draw = 0; draw < 100; ++draw) seen.insert(AISetuper::SelectDeckPreset(AI(), c.level, Enemy().randomStream)->name);
    EXPECT_EQ(seen, c.names) << "level " << c.level;
  }
}

TEST_F(AISetuperTest, TheBotsCardsArePrivateCopies) {
  UnitCardPtr shared = Card("Archer", 2);
  DeckPresetPtr asset = Preset("p", 1, -1, {shared});
  AI().BotDeckPresets = {asset};
  SetRecord(10, 5);
  SetPlayerDeck({6});
  AISetuper::CreateBotDeck(Enemy(), Player());
  ASSERT_EQ(Enemy().deck.size(), 1u);
  EXPECT_NE(Enemy().deck[0], shared);
  EXPECT_EQ(Enemy().deck[0]->unitNameKey, "Archer");
  // Ten wins and a streak of 5 put the cards two or three levels above the average of 6, so 8 or
  // 9.
  EXPECT_GE(Enemy().deck[0]->level, 8);
  EXPECT_EQ(shared->level, 2) << "the collection's card keeps its level";
  EXPECT_EQ(asset->spawnedUnitData[0].card, shared) << "the asset keeps its card";
  EXPECT_EQ(AISetuper::SelectDeckPreset(AI(), 1, Enemy().randomStream)->spawnedUnitData[0].positions,
            (std::vector<engine::Vec3>{{1.f, 0.f, 2.f}}));
}

TEST_F(AISetuperTest, NoFittingPresetIsLoggedAndTheNearestBelowStandsIn) {
  AI().BotDeckPresets = {Preset("one", 1, 2, {Card("Dog")}), Preset("three", 3, 4, {Card("Archer")}),
                         Preset("nine", 9, 9, {Card("Brute")})};
  LogCapture log;
  // Level 6 lies between the ranges 3 to 4 and 9 to 9. The preset below is taken even though
  // another starts higher up, so the bot is never given a stronger deck than its level calls for.
  EXPECT_EQ(AISetuper::SelectDeckPreset(AI(), 6, Enemy().randomStream)->name, "three");
  EXPECT_TRUE(log.Contains("No bot deck preset fits bot level 6"));
  EXPECT_EQ(AISetuper::SelectDeckPreset(AI(), 0, Enemy().randomStream)->name, "one") << "below every range: the first";
  // With no presets at all the result is still a valid object with no entries, so callers can read
  // it without a null check.
  AI().BotDeckPresets.clear();
  DeckPresetPtr empty = AISetuper::SelectDeckPreset(AI(), 1, Enemy().randomStream);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Data().empty());
}

TEST_F(AISetuperTest, NewCreatesTheWholeBotUnderItsController) {
  SetRecord(0, 0);
  SetPlayerDeck({1, 1});
  engine::Transform& root = *Enemy().ControllerRoot.Get();
  DeckPresetPtr preset = AISetuper::New(root, Enemy());
  ASSERT_NE(preset, nullptr);
  // The selected preset is also left in the settings, where later code can read it without having
  // the return value.
  EXPECT_EQ(game::SettingsLoader::GetSettings().AI.BotDeckPreset, preset);
  EXPECT_TRUE(game::AISetuper::Fits(*preset, 1)) << "bot level 0 takes a preset for level 1";
  EXPECT_EQ(Enemy().deck.size(), preset->Data().size());
  const auto& names = game::SettingsLoader::GetSettings().AI.Nicknames();
  EXPECT_NE(std::find(names.begin(), names.end(), Enemy().NickName), names.end()) << Enemy().NickName;
  // The search starts at the controller's object, so the handler may sit on it or anywhere below
  // it.
  auto* handler = root.GetGameObject().GetComponentInChildren<game::BaseAIHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetFaction(), &Enemy());
  EXPECT_EQ(handler->Deck().size(), Enemy().deck.size());
  EXPECT_EQ(handler->CurrentState(), handler->States().Phase1());
  // With no wins the cards take the plain average, (1 + 1) / 2 = 1, whatever levels the preset's
  // own cards had.
  for (const UnitCardPtr& card : Enemy().deck) EXPECT_EQ(card->level, 1);
}

// The deck does not depend on the handler: a missing template costs only the component that would
// play it, and the preset is still returned and stored.
TEST_F(AISetuperTest, WithoutTheHandlerTemplateTheBotStillGetsItsDeck) {
  AI().AIHandlerTemplate = "AI/Nothing Here";
  SetPlayerDeck({0});
  LogCapture log;
  DeckPresetPtr preset = AISetuper::New(*Enemy().ControllerRoot.Get(), Enemy());
  EXPECT_TRUE(log.Contains("Bot handler template 'AI/Nothing Here' not found"));
  EXPECT_FALSE(Enemy().deck.empty());
  EXPECT_EQ(AI().BotDeckPreset, preset);
}

}  // namespace
