/*
 * Checks the bot content that the game ships: the nickname list, the deck presets and the phases
 * of the bot handler template. Content tests read it through the settings loader and the real
 * loaders, so an edit to an asset can fail them without a code change. The tests for bad data
 * first call UseOwnAssets, write small assets of their own, and then expect both a logged message
 * and a usable fallback. Where the nickname path changes, the settings are reset first and the new
 * path is set afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "game/ai/AIPhaseLoader.h"
#include "game/ai/AIPhase_Simple.h"
#include "game/ai/AISetuper.h"
#include "game/ai/RandomNicknameGetter.h"
#include "game/content/BotHandlerTemplate.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using testing_support::LogCapture;

class BotContentTest : public ai_tests::AiFixture {
 protected:
  // Looks the settings up on each call, so a test that has just called ResetForTests works on the
  // current settings and not on a reference taken before the reset.
  game::AISettings& AI() { return game::SettingsLoader::GetSettings().AI; }
};

TEST_F(BotContentTest, TheNicknameListHoldsFiftyDistinctNames) {
  const std::vector<std::string>& names = AI().Nicknames();
  EXPECT_GE(names.size(), 50u);
  // The set drops duplicates, so equal sizes mean that no name occurs twice.
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("\r\t"), std::string::npos) << name;
    EXPECT_LE(name.size(), 20u) << name << " must fit the versus label";
  }
  std::set<std::string> drawn;
  // With 50 names drawn evenly, the chance of missing a given one is 0.98^2000, about 3e-18. A far
  // longer list would need more draws to keep this check stable.
  for (int i = 0; i < 2000; ++i) drawn.insert(game::RandomNicknameGetter::Get());
  EXPECT_EQ(drawn, distinct) << "every name can be drawn, nothing else is";
}

TEST_F(BotContentTest, AMissingOrEmptyNicknameListIsLoggedAndGivesANumberedName) {
  const auto& root = UseOwnAssets();
  (void)root;
  // The file exists but holds nothing except line breaks, so it must count as an empty list just
  // like the missing one.
  WriteAsset("AI/Empty.txt", "\n\r\n");
  for (const char* path : {"AI/Missing", "AI/Empty"}) {
    // The reset has to come before the path is set, because the path belongs to the settings
    // object that the next Get reads.
    game::SettingsLoader::ResetForTests();
    AI().nicknamesTextAsset = path;
    LogCapture log;
    const std::string name = game::RandomNicknameGetter::Get();
    EXPECT_TRUE(log.Contains("nickname list is empty")) << path;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The prefix has 6 characters, and the total of 10 below leaves 4 for the number.
    EXPECT_EQ(name.rfind("Rival#", 0), 0u) << name;
    EXPECT_EQ(name.size(), 10u) << name;
  }
}

TEST_F(BotContentTest, NicknamesKeepNoControlCharacters) {
  UseOwnAssets();
  // Ann ends in a doubled carriage return and is still accepted, because line ends are stripped.
  // Bo has a tab and Cy a delete character inside the name, so both are dropped. The log counts
  // names from 1, which makes them numbers 2 and 3.
  WriteAsset("AI/Edited.txt", "Ann\r\r\nBo\tb\nCy\x7f\nDee\r\n");
  game::SettingsLoader::ResetForTests();
  AI().nicknamesTextAsset = "AI/Edited";
  LogCapture log;
  EXPECT_EQ(AI().Nicknames(), (std::vector<std::string>{"Ann", "Dee"}));
  EXPECT_TRUE(log.Contains("Nickname 2 of list 'AI/Edited' holds a control character; skipped"));
  EXPECT_TRUE(log.Contains("Nickname 3 of list 'AI/Edited' holds a control character; skipped"));
  for (int i = 0; i < 50; ++i) {
    const std::string name = game::RandomNicknameGetter::Get();
    EXPECT_TRUE(name == "Ann" || name == "Dee") << testing::PrintToString(name);
  }
}

TEST_F(BotContentTest, TheBotPresetsCoverEveryLevelWithinTheFormationBudget) {
  ASSERT_FALSE(AI().BotDeckPresets.empty());
  const int budget = game::SettingsLoader::GetSettings().Global.MaxGold();
  ASSERT_GT(budget, 0);
  for (int level = 1; level <= 40; ++level) {
    bool covered = false;
    // One fitting preset is enough for a level; once one is found, the short circuit skips the
    // remaining Fits calls.
    for (const auto& preset : AI().BotDeckPresets) covered = covered || game::AISetuper::Fits(*preset, level);
    EXPECT_TRUE(covered) << "bot level " << level;
  }
  for (const auto& preset : AI().BotDeckPresets) {
    int cost = 0;
    std::set<std::string> keys;
    for (const auto& entry : preset->Data()) {
      // Must be an ASSERT, since the lines below dereference the card.
      ASSERT_NE(entry.card, nullptr) << preset->name;
      EXPECT_TRUE(engine::Resources::HasTemplate(entry.card->UnitTemplatePath())) << entry.card->name;
      EXPECT_FALSE(entry.positions.empty()) << preset->name;
      EXPECT_TRUE(keys.insert(entry.card->unitNameKey).second) << preset->name << " lists a card twice";
      // A card is paid for once per position: a cost of 3 with two positions adds 6 to the
      // preset's total.
      cost += entry.card->Cost() * static_cast<int>(entry.positions.size());
    }
    EXPECT_GE(preset->Data().size(), 3u) << preset->name;
    EXPECT_LE(cost, budget) << preset->name << " costs more than the start gold";
  }
}

TEST_F(BotContentTest, TheHandlerTemplatePlaysAnOpeningAMiddleAndAnEndGame) {
  LogCapture log;
  game::BaseAIHandler* handler = game::AISetuper::InstantiateHandler(*Enemy().ControllerRoot.Get());
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // The cast gives null for a missing phase as well as for one of another type, so the single
  // ASSERT below covers both before the fields are read.
  const auto* opening = dynamic_cast<const game::AIPhase_Simple*>(handler->aiStates.phase1.get());
  const auto* middle = dynamic_cast<const game::AIPhase_Simple*>(handler->aiStates.phase2.get());
  const auto* end = dynamic_cast<const game::AIPhase_Simple*>(handler->aiStates.phase3.get());
  ASSERT_TRUE(opening && middle && end);
  EXPECT_GT(opening->phaseDuration, 0.f);
  EXPECT_GT(middle->phaseDuration, 0.f);
  EXPECT_EQ(end->phaseDuration, -1.f) << "the end game lasts to the end";
  EXPECT_FLOAT_EQ(opening->manaRecoveryIntervalMultiplier, 1.f)
      << "the dispenser overwrites phase 1's interval; any other value would skew the later phases";
  for (const auto* phase : {opening, middle, end}) {
    EXPECT_GT(phase->maxUnitSameSpawn, 1);
    EXPECT_GT(phase->cooldownFactor, 0.f);
    EXPECT_GT(phase->manaRecoveryIntervalMultiplier, 0.f);
  }
  EXPECT_LE(end->cooldownFactor, opening->cooldownFactor) << "the end game presses harder";
}

TEST_F(BotContentTest, ABrokenPhaseAssetIsLoggedAndADefaultPhasePlays) {
  UseOwnAssets();
  // Two fields have the wrong type and one is good. The bad ones keep their default of -1 while
  // cooldownFactor is still read as 0.5, so one bad field does not discard the whole phase.
  WriteAsset("AI/Phases/Bad.json", R"({"phaseDuration": "long", "maxUnitSameSpawn": 2.5, "cooldownFactor": 0.5})");
  WriteAsset("AI/Phases/Odd.json", R"({"type": "AIPhase_Clever"})");
  LogCapture log;
  auto bad = std::dynamic_pointer_cast<const game::AIPhase_Simple>(game::AIPhaseLoader::Load("AI/Phases/Bad"));
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->phaseDuration, -1.f);
  EXPECT_EQ(bad->maxUnitSameSpawn, -1);
  EXPECT_FLOAT_EQ(bad->cooldownFactor, 0.5f);
  EXPECT_TRUE(log.Contains("'phaseDuration' should be a number"));
  EXPECT_TRUE(log.Contains("'maxUnitSameSpawn' should be an integer"));
  // An unknown type yields no phase at all, and so does a path without an asset; filling the gap
  // is left to the handler, as the last part of the test shows.
  EXPECT_EQ(game::AIPhaseLoader::Load("AI/Phases/Odd"), nullptr);
  EXPECT_TRUE(log.Contains("unknown type 'AIPhase_Clever'"));
  EXPECT_EQ(game::AIPhaseLoader::Load("AI/Phases/None"), nullptr);

  engine::GameObject& object = Create("Bot Handler");
  auto& handler = object.AddComponent<game::BaseAIHandler>();
  handler.aiStates.phase1 = Phase(-1.f, 2);
  // Cleared so that the message found next can only come from Initialize.
  log.Clear();
  handler.Initialize(Enemy(), {Card("Dog")}, nullptr);
  EXPECT_TRUE(log.Contains("Bot handler has no phase2 asset"));
  // With only phase1 assigned, the handler must still end up with a second and a third phase to
  // play.
  ASSERT_NE(handler.States().Phase2(), nullptr);
  ASSERT_NE(handler.States().Phase3(), nullptr);
}

}  // namespace
