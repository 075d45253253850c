#pragma once
#include <memory>
#include <string>

namespace engine {
class Engine;
}
namespace game {
class ArenaFight;
}

namespace app {

// Shows the scene a host with a screen was asked for and steps the game for
// it. Most scenes simply load. The "Arena" is empty until a fight is staged
// in it, so there a seeded ArenaFight is set up and stepped at its fixed
// 1/60 s (as many steps as the frame's time covers). Once the fight is over,
// or the game has moved on to another scene, frames are plain engine steps.
class ScenePresenter {
 public:
  static constexpr const char* kArenaScene = "Arena";

  explicit ScenePresenter(engine::Engine& engine);
  ~ScenePresenter();
  ScenePresenter(const ScenePresenter&) = delete;
  ScenePresenter& operator=(const ScenePresenter&) = delete;

  // Starts loading `scene` (an empty name keeps the scene start-up chose).
  // False, with a logged error, when the arena fight cannot be set up.
  bool Show(const std::string& scene, int arenaPerSide = 16);
  // One frame of `seconds` game time.
  void Step(float seconds);
  bool FightRunning() const;

 private:
  bool StepFight(float seconds);

  engine::Engine& m_engine;
  // Kept once over: its factions stay the scene's until the host ends.
  std::unique_ptr<game::ArenaFight> m_fight;
  float m_fightClock = 0.f;  // frame time not yet stepped by the fight
  bool m_fightOver = false;
};

}  // namespace app
