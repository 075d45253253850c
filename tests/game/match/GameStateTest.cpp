/*
 * Checks the path of a match from PreGame through Game to GameEnded, who wins it and the order in
 * which its events are raised. Each test builds a GameState over the fixture's settings, raises
 * load, start and end on it, and reads back the state and the factions. Watch writes the events of
 * the state and of the factions into one log, so their relative order can be compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameSettings.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"

namespace {

using game::Faction;
using game::GameSettings;
using game::GameState;
using States = game::GameState::States;

class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() {
    for (auto& f : factions) {
      f = std::make_unique<Faction>();
      settings.Factions.emplace_back(*f);
    }
    // Set after the factions were put in the settings, which works because the entries there refer
    // to these same objects.
    for (int i = 0; i < 3; ++i) factions[static_cast<std::size_t>(i)]->ID = i;
  }
  // Records "<event> <faction id>" for the match and faction events.
  void Watch(GameState& state) {
    connections.push_back(state.GameEnded().Connect([this](Faction& w) { log.push_back("ended " + Id(w)); }));
    connections.push_back(state.GameStarted().Connect([this] { log.push_back("started"); }));
    connections.push_back(state.LoadFinished().Connect([this] { log.push_back("loaded"); }));
    for (auto& f : factions) {
      connections.push_back(f->FactionWin.Connect([this](Faction& w) { log.push_back("win " + Id(w)); }));
      connections.push_back(f->FactionDied.Connect([this](Faction& d) { log.push_back("died " + Id(d)); }));
    }
  }
  static std::string Id(const Faction& f) { return std::to_string(f.ID); }
  Faction& F(int i) { return *factions[static_cast<std::size_t>(i)]; }

  GameSettings settings;
  std::unique_ptr<Faction> factions[3];
  std::vector<std::string> log;
  // Declared last and so destroyed first, while the log the handlers write to and the factions
  // they listen to still exist.
  std::vector<engine::EventConnection> connections;
};

TEST_F(GameStateTest, ABattleRunsFromPreGameThroughGameToItsEnd) {
  GameState state(States::PreGame, settings, false);
  Watch(state);
  state.RaiseLoadFinished();
  EXPECT_EQ(state.Current(), States::PreGame);
  state.RaiseGameEnded(F(1));
  EXPECT_EQ(state.Current(), States::PreGame) << "an end before the start is ignored";
  state.RaiseGameStarted();
  EXPECT_EQ(state.Current(), States::Game);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(F(i).StayAtIdle);
    EXPECT_FALSE(F(i).StayAtIdleAfterSpawn);
  }
  state.RaiseGameStarted();
  state.RaiseLoadFinished();
  state.RaiseGameEnded(F(1));
  // The match is already over, so this second loss must not make faction 1 a winner; "ended 1"
  // would show it.
  state.RaiseGameEnded(F(0));
  EXPECT_EQ(state.Current(), States::GameEnded);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "started", "ended 0", "win 0", "died 1"}))
      << "one start, the first death ends the match, subscribers before the faction events";
}

TEST_F(GameStateTest, GameStartedSubscribersAlreadySeeGame) {
  GameState state(States::PreGame, settings, true);
  // Starts at a value this match does not pass through, so a handler that did not run shows up
  // too. Seeing PreGame would mean the event came before the change of state.
  States seen = States::MainMenu;
  auto connection = state.GameStarted().Connect([&] { seen = state.Current(); });
  state.RaiseGameStarted();
  EXPECT_EQ(seen, States::Game);
  EXPECT_TRUE(state.IsTutorial());
}

TEST_F(GameStateTest, TheWinnerIsFactionZeroUnlessItLost) {
  struct Case {
    int loser;
    int winner;
  };
  // Loser 2 shows the rule best: 0 and 1 are both still standing, and 0 wins.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    // A new state for each case, because one that has ended ignores further ends.
    GameState state(States::PreGame, settings, false);
    int winner = -1;
    auto connection = state.GameEnded().Connect([&](Faction& w) { winner = w.ID; });
    state.RaiseGameStarted();
    state.RaiseGameEnded(F(c.loser));
    EXPECT_EQ(winner, c.winner) << "loser " << c.loser;
  }
}

TEST_F(GameStateTest, AMenuNeverStartsOrEnds) {
  GameState state(States::MainMenu, settings, false);
  Watch(state);
  state.RaiseLoadFinished();
  state.RaiseGameStarted();
  state.RaiseGameEnded(F(0));
  EXPECT_EQ(state.Current(), States::MainMenu);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
  // The flag is cleared by a start, so a faction that still idles shows that none took place.
  EXPECT_TRUE(F(0).StayAtIdle);
}

TEST_F(GameStateTest, AMatchWithoutASecondFactionStillEndsForTheLoser) {
  // Faction 0 is the only one left in the settings and it loses, so there is no winner to name:
  // neither "ended" nor "win" is logged, but the death is.
  settings.Factions.resize(1);
  GameState state(States::PreGame, settings, false);
  Watch(state);
  state.RaiseGameStarted();
  state.RaiseGameEnded(F(0));
  EXPECT_EQ(state.Current(), States::GameEnded);
  EXPECT_EQ(log, (std::vector<std::string>{"started", "died 0"}));
}

}  // namespace
