#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec2.h"
#include "game/match/GoldSource.h"

namespace engine {
class Engine;
class Scene;
}

namespace game {

class HeroBehaviour;
class Unit;

class Faction;
class LuckyBlockSpawn;

// One whole battle on a battle map, headless: the player's faction is played
// by the autopilot (the bot's logic with the player's deck), the other side by
// the bot, from the first gold tick until a king falls or time runs out. The
// host owns the engine; BattleRun installs the game's systems, loads the map
// (its GameSetuper does the rest) and steps at a fixed 1/60 s. The same options
// give the same battle.
class BattleRun {
 public:
  static constexpr float FrameSeconds = 1.f / 60.f;

  struct Options {
    std::uint64_t seed = 1;
    std::string map;                      // a battle map's scene name
    std::vector<std::string> playerDeck;  // card key words; empty: the map's own deck for the player
    float maxSeconds = 600.f;             // game seconds before a draw is called
    // The bot gets the player's deck, card levels, level and formation; both
    // sides play by the bot's rules and no lucky blocks drop.
    bool mirror = false;
    // With mirror: both sides draw the same numbers, so the battle must play as
    // its own half turn (a check that nothing else favours a side).
    bool sameDraws = false;
    // With mirror: each side draws what the other would have, so the battle
    // should play as the half turn of the one the same seed plays unswapped.
    bool swapDraws = false;
    bool neutrals = true;  // false: no wild creatures (they share one stream, so no swap mirrors them)
    bool autopilot = true;                // false: nobody plays the player's side
    bool autopilotEconomy = true;         // with miners in its deck, the autopilot builds mines and summons them
    bool playerHero = false;              // the player's hero joins as the battle starts
    // Timed orders for the player's hero: from `seconds` of battle on, the stick
    // stands at `stick`; `attack` swings once at that moment.
    struct HeroOrder {
      float seconds = 0.f;
      engine::Vec2 stick{};
      bool attack = false;
    };
    std::vector<HeroOrder> heroScript;
    // Units per card key for the player's formation, laid out as the deck
    // screen places them; empty: the saved formation (or the starter one).
    std::vector<std::pair<std::string, int>> formation;
    int speed = 1;                        // game speed 1, 2 or 3: the same frame, that many times the game time
  };

  struct LuckyBlockFigures {
    int dropped = 0;
    int opened[2] = {0, 0};  // by the opening faction
    int gold = 0, unit = 0, explosion = 0, buff = 0;
    void Count(int factionId, const char* kind);
  };

  struct Result {
    std::uint64_t seed = 0;
    std::string map;
    std::optional<int> winner;  // none on a draw (time ran out)
    float gameSeconds = 0.f;
    int summoned[2] = {0, 0};
    int goldEarned[2] = {0, 0};
    GoldLedger gold[2];
    int minesBuilt[2] = {0, 0};
    int miners[2] = {0, 0};
    // The player's hero, when it took part.
    bool hero = false;
    bool heroAlive = false;
    float heroWalked = 0.f;
    int heroSwings = 0;
    int formationCost[2] = {0, 0};
    int startGold[2] = {0, 0};
    LuckyBlockFigures luckyBlocks;
    int strategySwitches[2] = {0, 0};
    double realSeconds = 0.0;  // wall clock, the only field that differs between runs
    // {"seed":..,"map":..,"winner":0|1|null,"game_seconds":..,"summoned":[a,b],"gold_earned":[a,b],
    //  "formation_cost":[a,b],"start_gold":[a,b],
    //  "lucky_blocks":{"dropped":n,"opened":[a,b],"effects":{"gold":g,"unit":u,"explosion":e,"buff":b}},
    //  "strategy_switches":[a,b],"real_seconds":..}
    std::string ToJson() const;
    std::string GoldJson() const;  // the "gold" object: each source, then spent
  };

  BattleRun(engine::Engine& engine, Options options);
  ~BattleRun();
  BattleRun(const BattleRun&) = delete;
  BattleRun& operator=(const BattleRun&) = delete;

  // False (logged) for an unknown map, an unknown card in the deck, or a map that does not load.
  bool Setup();
  // One frame. False once the battle is over (some frames after the end, so the end runs its course).
  bool StepFrame();
  Result Run();
  bool Ended() const;

 private:
  bool ApplyPlayerDeck();
  bool ApplyFormation();
  void WatchFactions();
  void BeforeFirstFrame(engine::Scene& scene);
  static void LeaveOutLuckyBlocks(engine::Scene& scene);
  bool AttachAutopilot();
  void AttackFromTheStart();
  void ApplySpeed();
  void AttachStrategyAutopilot();
  void WatchLuckyBlocks();
  static void SkipTutorials();
  static void OwnPlayerDeck();
  Faction* FactionAt(int index) const;
  // Calls the hero once the battle runs, then plays the script's orders.
  void DriveHero(float seconds);
  void FollowHeroScript(HeroBehaviour& hero, float battleSeconds);

  engine::Engine& m_engine;
  Options m_options;
  bool m_ready = false;
  bool m_autopilotFailed = false;
  int m_frames = 0;
  int m_framesAfterEnd = 0;
  float m_endSeconds = -1.f;
  int m_summoned[2] = {0, 0};
  float m_gameSeconds = 0.f;
  LuckyBlockFigures m_luckyBlocks;
  engine::Ref<LuckyBlockSpawn> m_luckySpawn;
  std::optional<int> m_winner;
  std::vector<engine::EventConnection> m_connections;
  double m_realSeconds = 0.0;
  engine::Ref<Unit> m_hero;
  bool m_heroCalled = false;
  float m_heroSince = 0.f;  // battle seconds when the hero came
  std::size_t m_nextOrder = 0;
  engine::Vec2 m_stick{};
  engine::Vec3 m_heroLastPosition{};
  float m_heroWalked = 0.f;
  int m_heroSwings = 0;
};

}  // namespace game
