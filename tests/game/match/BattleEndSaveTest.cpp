/*
 * Runs a minimal match against a preference store in a temporary directory and checks that ending
 * it writes the store's last good copy. The value is set before the match, no copy may exist until
 * the end is raised, and the copy is then opened as a store of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameSettings.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PreferenceStore;
using States = game::GameState::States;

// The end of a battle refreshes the store's last good copy: a store damaged
// later in the session still comes back with that battle's progress.
TEST(BattleEndSave, TheEndOfABattleWritesTheLastGoodCopy) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite";
  PreferenceStore::OpenShared(file);
  PreferenceStore::Shared().SetInt("PlayerWins", 7);
  ASSERT_FALSE(std::filesystem::exists(PreferenceStore::LastGoodPath(file)));

  game::GameSettings settings;
  auto player = std::make_unique<game::Faction>();
  auto bot = std::make_unique<game::Faction>();
  bot->ID = 1;
  settings.Factions.emplace_back(*player);
  settings.Factions.emplace_back(*bot);
  game::GameState state(States::PreGame, settings, false);
  // The start has to come first, because an end raised in PreGame is ignored.
  state.RaiseGameStarted();
  state.RaiseGameEnded(*bot);

  ASSERT_TRUE(std::filesystem::exists(PreferenceStore::LastGoodPath(file)));
  PreferenceStore::CloseShared();
  const std::filesystem::path copy = dir.Path() / "copy.sqlite";
  // Reading through a separate file name shows that the 7 comes from the last good copy.
  std::filesystem::copy_file(PreferenceStore::LastGoodPath(file), copy);
  EXPECT_EQ(PreferenceStore(copy).GetInt("PlayerWins"), 7);
}

}  // namespace
