#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/profile/RewardResult.h"

namespace engine {
class Engine;
}

namespace game {

// A simulated player's career from a fresh profile: each battle on the map
// the menu picks, played by the autopilot, paid by the result window's
// grants; then, as in the menu, the chest opened when full, the affordable
// cards of the lowest level upgraded and the formation rebuilt. Every figure
// of a line is read back from the saved profile.
class PlayerCareer {
 public:
  struct Profile {
    int level = 0, xp = 0, gold = 0, diamonds = 0, winsTotal = 0, streak = 0, chestProgress = 0;
    bool operator==(const Profile&) const = default;
    std::string ToJson() const;
    static Profile Read();  // from the preference store
  };

  struct Upgrade {
    std::string card;
    int toLevel = 0;  // as shown: stored level + 1
    int gold = 0;
  };

  struct Battle {
    int index = 0;
    std::uint64_t seed = 0;
    std::string map;
    int winner = -1;  // -1: time ran out
    float gameSeconds = 0.f;
    Profile before, after;
    std::vector<RewardResult> rewards;
    bool chestOpened = false;
    std::vector<RewardResult> chest;
    std::vector<Upgrade> upgrades;
    int botLevel = 0;
    int formationCost = 0;
    std::string ToJson() const;
  };

  PlayerCareer(engine::Engine& engine, std::uint64_t seed);

  // A new profile in the current data directory: the first start's cards, tutorials done.
  void StartFresh();
  // One battle and the menu visit after it; false (logged) when the battle could not be set up.
  bool PlayBattle(int index, Battle& out);
  int CardsUnlocked() const;

 private:
  static std::string NextMap();
  static std::vector<RewardResult> OpenChestIfFull(bool& opened);
  static std::vector<Upgrade> UpgradeAffordableCards();
  static void ReopenStore();

  engine::Engine& m_engine;
  std::uint64_t m_seed;
};

}  // namespace game
