#include "app/common/ScenePresenter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/ArenaFight.h"
#include "game/content/UnitFigureFrames.h"

namespace app {
namespace {
// A slow frame catches up by at most this many fight steps, so one stall cannot snowball.
constexpr int kMaxFightStepsPerFrame = 3;
}  // namespace

ScenePresenter::ScenePresenter(engine::Engine& engine) : m_engine(engine) {}

ScenePresenter::~ScenePresenter() = default;

bool ScenePresenter::Show(const std::string& scene, int arenaPerSide) {
  if (scene.empty()) return true;
  if (scene != kArenaScene) {
    m_engine.LoadSceneAsync(scene);
    return true;
  }
  game::ArenaFight::Options options;
  options.perSide = arenaPerSide;
  options.maxSeconds = 600.f;  // a shown fight ends when a side falls; the clock only bounds a stalemate
  options.timeFrames = false;
  m_fight = std::make_unique<game::ArenaFight>(m_engine, options);
  if (!m_fight->Setup()) {
    engine::Log::Error("The arena fight could not be set up");
    m_fight.reset();
    return false;
  }
  // Every pose of both armies now, while the page still loads: drawn on first
  // sight, a crowd's first blows stalled the fight's frames.
  for (const std::string& kind : game::ArenaFight::FightingKinds()) {
    for (int side = 0; side < 2; ++side) game::UnitFigureFrames::Warm(kind, side);
  }
  return true;
}

bool ScenePresenter::FightRunning() const {
  return m_fight && !m_fightOver && m_engine.ActiveScene().Name() == kArenaScene;
}

void ScenePresenter::Step(float seconds) {
  if (FightRunning() && StepFight(seconds)) return;
  m_engine.Step(seconds);
}

bool ScenePresenter::StepFight(float seconds) {
  m_fightClock += seconds;
  int steps = 0;
  while (m_fightClock >= game::ArenaFight::FrameSeconds && steps < kMaxFightStepsPerFrame) {
    m_fightClock -= game::ArenaFight::FrameSeconds;
    ++steps;
    if (!m_fight->StepFrame()) {
      m_fightOver = true;
      return true;
    }
  }
  if (steps == kMaxFightStepsPerFrame) m_fightClock = 0.f;
  return true;
}

}  // namespace app
