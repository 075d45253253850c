#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class PathAgent;
}  // namespace engine

namespace game {

class Faction;
class GameState;
class State;
class Unit;

// A trial battle in the "Arena": two armies of the same size, summoned through
// the cards' pools, fight until one side has no living unit or time runs out.
// The host owns the engine; ArenaFight adds the physics and navigation systems
// it needs, loads the scene and steps the engine at a fixed 1/60 s. The same
// options (seed included) give the same battle frame by frame.
//
// Uses the process-wide settings (GameSettings::Factions, gameState) while it
// lives; one at a time.
class ArenaFight {
 public:
  static constexpr float FrameSeconds = 1.f / 60.f;

  struct Options {
    std::uint64_t seed = 1;
    int perSide = 40;
    std::vector<std::string> kinds;  // summoned in turn; empty: every fighting kind of the roster
    float maxSeconds = 180.f;
    float arrivalSeconds = 0.f;  // armies come in evenly over this time; 0: all on the first frame
    // Each step's wall-clock time kept for FrameTimes(); a page showing the fight
    // has no use for it (two clock reads a step leave the wasm there).
    bool timeFrames = true;
  };

  struct Result {
    std::uint64_t seed = 0;
    int perSide = 0;
    std::optional<int> winner;  // the side left standing; none on a draw or at the time limit
    int frames = 0;
    float gameSeconds = 0.f;
    int survivors[2] = {0, 0};
    long hits = 0;            // damage hits landed on units of either side
    double msPerFrame = 0.0;  // wall clock, the only part that differs between runs
    // One line of JSON: seed, per_side, winner, game_seconds, frames, survivors, hits, ms_per_frame.
    std::string ToJson() const;
  };

  ArenaFight(engine::Engine& engine, Options options);
  ~ArenaFight();
  ArenaFight(const ArenaFight&) = delete;
  ArenaFight& operator=(const ArenaFight&) = delete;

  // Every fighting kind of the roster, in roster order.
  static std::vector<std::string> FightingKinds();
  // False (logged) for a kind that is not a fighter of the roster.
  static bool IsFightingKind(const std::string& key);

  // Seeds the generator, loads the scene, makes the factions and pools. False when the arena cannot be set up.
  bool Setup();
  // One frame: arrivals due, then the engine step. False once the fight is over.
  bool StepFrame();
  // Setup (if needed), then frames until the end.
  Result Run();

  bool Over() const;
  int Alive(int side) const;
  int Spawned(int side) const { return m_spawned[side]; }
  // The side's units placed so far, the dead ones included (their refs read null once pooled).
  const std::vector<engine::Ref<Unit>>& Units(int side) const { return m_units[side]; }
  // A side's faction once set up, else null.
  Faction* SideFaction(int side) const;
  int Frames() const { return m_frames; }
  long Hits() const { return m_hits; }
  // Wall-clock milliseconds of each stepped frame, in order.
  const std::vector<double>& FrameTimes() const { return m_frameTimes; }
  Result CurrentResult() const;

 private:
  void MakeFactions();
  void SpawnDue();
  void SpawnOne(int side);
  void CountAlive();
  static bool IsWaitingForWork(const State* state, const engine::PathAgent& agent);
  void RallyWanderers();

  engine::Engine& m_engine;
  Options m_options;
  std::vector<std::unique_ptr<Faction>> m_factions;
  std::unique_ptr<GameState> m_gameState;
  std::vector<engine::Ref<Unit>> m_units[2];
  std::vector<engine::EventConnection> m_hitConnections;
  std::vector<double> m_frameTimes;
  int m_spawned[2] = {0, 0};
  int m_alive[2] = {0, 0};
  int m_frames = 0;
  long m_hits = 0;
  bool m_ready = false;
};

}  // namespace game
