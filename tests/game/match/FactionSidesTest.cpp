/*
 * Checks how factions are split into a player side and an enemy side in three game modes, and what
 * a loss does to the rest of that side. Most tests build factions with MakeFactions, pass them to
 * a SidesHandler through Initialize, then read Sides() or raise a loss. The fixture owns the
 * factions and the handler is given references to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/match/Faction.h"
#include "game/match/FactionSides.h"
#include "game/match/SidesHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Faction;
using game::FactionSides;
using game::GameMode;
using game::SidesHandler;

class FactionSidesTest : public testing_support::TestWorld {
 protected:
  void MakeFactions(int count) {
    for (int i = 0; i < count; ++i) {
      owned.push_back(std::make_unique<Faction>());
      // The ID equals the index in owned, and a later call goes on counting: five factions, then
      // one more, gives the sixth ID 5.
      owned.back()->ID = static_cast<int>(owned.size()) - 1;
      owned.back()->GoldRegenerationDuration = 1.f;
      factions.emplace_back(*owned.back());
    }
  }
  Faction& F(int i) { return *owned[static_cast<std::size_t>(i)]; }
  SidesHandler& Handler() { return Create("Sides").AddComponent<SidesHandler>(); }
  static std::vector<int> Ids(const std::vector<engine::Ref<Faction>>& side) {
    std::vector<int> ids;
    for (const auto& f : side) ids.push_back(f->ID);
    return ids;
  }

  // Held by pointer so that a growing vector does not move the factions, which would break the
  // references in factions.
  std::vector<std::unique_ptr<Faction>> owned;
  std::vector<engine::Ref<Faction>> factions;
};

TEST_F(FactionSidesTest, SpeedIncreaseHalvesTheGoldIntervalDownToAFloor) {
  struct Case {
    float before;
    float after;
  };
  // 1 halves to 0.5, 0.3 would give 0.15 and is held at 0.2, and 0.4 lands exactly on that floor.
  for (Case c : {Case{1.f, 0.5f}, Case{0.3f, 0.2f}, Case{0.4f, 0.2f}}) {
    Faction f;
    f.GoldRegenerationDuration = c.before;
    // Starting from 0.7 shows that the speed is set to 2 and not doubled, which would give 1.4.
    f.coolDownSpeed = 0.7f;
    FactionSides::FactionSpeedIncrease(f);
    EXPECT_FLOAT_EQ(f.GoldRegenerationDuration, c.after) << c.before;
    EXPECT_EQ(f.coolDownSpeed, 2.f);
  }
}

TEST_F(FactionSidesTest, KingsModePairsTwoFactionsWithNoAlliesAndNoSpeedUp) {
  MakeFactions(2);
  SidesHandler& handler = Handler();
  handler.Initialize(factions, GameMode::KingsMode);
  EXPECT_EQ(Ids(handler.Sides().playerSide), (std::vector<int>{0}));
  EXPECT_EQ(Ids(handler.Sides().enemySide), (std::vector<int>{1}));
  EXPECT_TRUE(F(0).AlliesFactionsID.empty());
  EXPECT_TRUE(F(1).AlliesFactionsID.empty());
  // The loser was alone on its side, so there is no ally to speed up and the opponent keeps its
  // rates.
  F(0).RaiseFactionLose();
  EXPECT_TRUE(handler.Sides().playerSide.empty());
  EXPECT_EQ(F(1).GoldRegenerationDuration, 1.f);
  EXPECT_EQ(F(1).coolDownSpeed, 1.f);
}

TEST_F(FactionSidesTest, TarvexModeAlliesPairsAndSpeedsUpTheSurvivorOfASide) {
  MakeFactions(5);
  SidesHandler& handler = Handler();
  handler.Initialize(factions, GameMode::TarvexMode);
  EXPECT_EQ(Ids(handler.Sides().playerSide), (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(handler.Sides().enemySide), (std::vector<int>{2, 3}));
  EXPECT_EQ(F(0).AlliesFactionsID, (std::vector<int>{1}));
  EXPECT_EQ(F(3).AlliesFactionsID, (std::vector<int>{2}));
  EXPECT_TRUE(F(4).AlliesFactionsID.empty()) << "a fifth faction joins no side";
  F(0).RaiseFactionLose();
  EXPECT_EQ(F(1).GoldRegenerationDuration, 0.5f);
  EXPECT_EQ(F(1).coolDownSpeed, 2.f);
  EXPECT_EQ(F(2).GoldRegenerationDuration, 1.f) << "the other side is not sped up";
  testing_support::LogCapture log;
  // The first loss took faction 0 off its side, so this one finds no entry. Were it handled again,
  // faction 1 would drop from 0.5 to 0.25, or to the floor of 0.2.
  F(0).RaiseFactionLose();
  EXPECT_TRUE(log.Contains("Faction not found", engine::LogLevel::Info));
  EXPECT_EQ(F(1).GoldRegenerationDuration, 0.5f) << "a second death report changes nothing";
}

TEST_F(FactionSidesTest, ConquestModeNeedsSixFactions) {
  MakeFactions(5);
  SidesHandler& handler = Handler();
  handler.Initialize(factions, GameMode::ConquestMode);
  EXPECT_TRUE(handler.Sides().playerSide.empty());
  EXPECT_TRUE(handler.Sides().enemySide.empty());
  MakeFactions(1);
  handler.Initialize(factions, GameMode::ConquestMode);
  EXPECT_EQ(Ids(handler.Sides().playerSide), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Ids(handler.Sides().enemySide), (std::vector<int>{3, 4, 5}));
  // Allies are listed in side order without the faction's own ID.
  EXPECT_EQ(F(1).AlliesFactionsID, (std::vector<int>{0, 2}));
}

TEST_F(FactionSidesTest, ReplacedSidesStopListening) {
  MakeFactions(2);
  SidesHandler& handler = Handler();
  handler.Initialize(factions, GameMode::KingsMode);
  handler.Initialize(factions, GameMode::TarvexMode);  // too few: empty sides
  testing_support::LogCapture log;
  F(0).RaiseFactionLose();
  // The Tarvex test shows that a loss handled for a faction on no side logs a record, so an empty
  // log means nothing handled this one.
  EXPECT_EQ(log.Records().size(), 0u) << "the old sides' handlers are gone";
  EXPECT_EQ(SidesHandler::Instance(), &handler);
}

}  // namespace
