#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "tests/support/TestWorld.h"

namespace economy_tests {

// Two factions published in the settings copy, a battle waiting for its start,
// and a parameter table holding only what the test sets.
class EconomyTest : public testing_support::TestWorld {
 protected:
  EconomyTest() {
    game::SettingsLoader::ResetForTests();
    game::GameSettings& settings = game::SettingsLoader::GetSettings();
    for (int i = 0; i < 2; ++i) {
      factions.push_back(std::make_unique<game::Faction>());
      factions.back()->ID = i;
      settings.Factions.emplace_back(*factions.back());
    }
    state = std::make_unique<game::GameState>(game::GameState::States::PreGame, settings, false);
    settings.gameState = *state;
  }
  ~EconomyTest() override { game::SettingsLoader::ResetForTests(); }

  static void SetParameters(game::ParameterDictionary parameters) {
    game::SettingsLoader::Parameters().UpdateParameters(std::move(parameters));
  }
  game::Faction& F(int i) { return *factions[static_cast<std::size_t>(i)]; }

  // Every amount GoldChanged reports for faction i.
  std::vector<int>& WatchGold(int i) {
    reported.emplace_back(std::make_unique<std::vector<int>>());
    std::vector<int>* out = reported.back().get();
    connections.push_back(F(i).GoldChanged.Connect([out](int gold) { out->push_back(gold); }));
    return *out;
  }

  std::vector<std::unique_ptr<game::Faction>> factions;
  std::unique_ptr<game::GameState> state;
  std::vector<std::unique_ptr<std::vector<int>>> reported;
  std::vector<engine::EventConnection> connections;
};

}  // namespace economy_tests
