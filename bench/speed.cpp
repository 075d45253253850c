// Whole-frame cost of the "Arena" fight of 200 units at game speed 1x and 3x:
// the battle's step (three times the game time per frame at 3x, so about three
// times the physics steps) plus drawing at 1280 x 720 with the software
// renderer. A window holds 60 frames per second while frame_ms stays below 16.7.
//   speed x=S units=N step_ms=A draw_ms=B frame_ms=A+B alive=FIRST..LAST (units alive while timed)
#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/ArenaFight.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kUnits = 200;
constexpr float kEngagedGameSeconds = 6.f;  // the armies have met, whatever the speed
constexpr int kMeasured = 180;

struct Measure {
  double stepMs = 0.0;
  double drawMs = 0.0;
  int aliveAtStart = 0;  // the faster battle has lost more of its units by the time it is timed
  int aliveAtEnd = 0;
};

int Alive(const game::ArenaFight& fight) { return fight.Alive(0) + fight.Alive(1); }

bool MeasureAtSpeed(float speed, Measure& out) {
  engine::Engine engine;
  engine::InputSystem::Install(engine);
  engine::TweenSystem::Install(engine);
  game::ArenaFight::Options options;
  options.seed = 7;
  options.perSide = kUnits / 2;
  options.maxSeconds = 600.f;
  game::ArenaFight fight(engine, options);
  if (!fight.Setup()) return false;
  engine::Time::SetTimeScale(speed);
  engine::SoftwareTarget target(kWidth, kHeight);
  if (!target.Valid()) return false;
  engine::SceneDrawer drawer;
  const int engagedFrames = static_cast<int>(kEngagedGameSeconds / (game::ArenaFight::FrameSeconds * speed));
  for (int i = 0; i < engagedFrames && fight.StepFrame(); ++i) {
    drawer.Draw(target);
    target.EndFrame();
  }
  out.aliveAtStart = Alive(fight);
  using Ms = std::chrono::duration<double, std::milli>;
  Ms stepping{0}, drawing{0};
  for (int i = 0; i < kMeasured; ++i) {
    const auto start = std::chrono::steady_clock::now();
    fight.StepFrame();
    const auto stepped = std::chrono::steady_clock::now();
    drawer.Draw(target);
    target.EndFrame();
    stepping += stepped - start;
    drawing += std::chrono::steady_clock::now() - stepped;
  }
  engine::Time::SetTimeScale(1.f);
  out.aliveAtEnd = Alive(fight);
  out.stepMs = stepping.count() / kMeasured;
  out.drawMs = drawing.count() / kMeasured;
  return true;
}

}  // namespace

int main() {
  engine::Screen::SetDisplayResolution(kWidth, kHeight);
  engine::Screen::SetResolution(kWidth, kHeight, false);
  for (float speed : {1.f, 3.f}) {
    Measure m;
    if (!MeasureAtSpeed(speed, m)) {
      std::fprintf(stderr, "speed: the arena fight of %d units could not be set up\n", kUnits);
      return 1;
    }
    std::printf("speed x=%.0f units=%d step_ms=%.2f draw_ms=%.2f frame_ms=%.2f alive=%d..%d\n", speed, kUnits,
                m.stepMs, m.drawMs, m.stepMs + m.drawMs, m.aliveAtStart, m.aliveAtEnd);
    std::fflush(stdout);
  }
  return 0;
}
