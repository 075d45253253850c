// Frame time of drawing the "Arena" fight at 1280 x 720 with the software
// renderer: figures, effects, projectiles and health bars as the battle has
// them. Every frame is drawn from the start; only the drawing of the last
// frames is timed, and the battle steps between frames.
//   render units=N ms_per_frame=X
#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/ArenaFight.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kEngagedSeconds = 6.f;  // the armies have met and are fighting
constexpr int kMeasured = 120;

struct Measure {
  double msPerFrame = 0.0;
  int drawables = 0;
};

bool MeasureArena(int units, Measure& out) {
  engine::Engine engine;
  engine::InputSystem::Install(engine);
  engine::TweenSystem::Install(engine);
  game::ArenaFight::Options options;
  options.seed = 7;
  options.perSide = units / 2;
  options.maxSeconds = 600.f;
  game::ArenaFight fight(engine, options);
  if (!fight.Setup()) return false;
  engine::SoftwareTarget target(kWidth, kHeight);
  if (!target.Valid()) return false;
  engine::SceneDrawer drawer;
  // Drawn from the start, as in a battle, so the figures' poses met so far
  // are in the art cache when timing begins.
  const int engagedFrames = static_cast<int>(kEngagedSeconds / game::ArenaFight::FrameSeconds);
  for (int i = 0; i < engagedFrames && fight.StepFrame(); ++i) {
    drawer.Draw(target);
    target.EndFrame();
  }
  std::chrono::duration<double, std::milli> drawing{0};
  for (int i = 0; i < kMeasured; ++i) {
    fight.StepFrame();
    const auto start = std::chrono::steady_clock::now();
    drawer.Draw(target);
    target.EndFrame();
    drawing += std::chrono::steady_clock::now() - start;
  }
  out.msPerFrame = drawing.count() / kMeasured;
  out.drawables = drawer.LastWorldCount() + drawer.LastOverlayCount();
  return true;
}

}  // namespace

int main() {
  engine::Screen::SetDisplayResolution(kWidth, kHeight);
  engine::Screen::SetResolution(kWidth, kHeight, false);
  for (int units : {200, 1000}) {
    Measure m;
    if (!MeasureArena(units, m)) {
      std::fprintf(stderr, "render: the arena fight of %d units could not be set up\n", units);
      return 1;
    }
    std::printf("render units=%d ms_per_frame=%.2f\n", units, m.msPerFrame);
    std::fprintf(stderr, "render units=%d drawables_last_frame=%d\n", units, m.drawables);
    std::fflush(stdout);
  }
  return 0;
}
