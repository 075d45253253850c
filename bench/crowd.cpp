// Crowd step cost: two sides walk at each other across a 200 x 60 field with walls.
// Timed in processor time of this (single-threaded) program, so other work on a
// shared machine does not count against the step.
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kObstacleLayer = 9;

void BuildField() {
  GameObject& ground = GameObject::Create("Ground");
  ground.AddComponent<NavSurface>(Vec2{200.f, 60.f});
  for (int i = 0; i < 6; ++i) {
    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(kObstacleLayer);
    wall.GetTransform().SetPosition({-50.f + 20.f * static_cast<float>(i), 1.f, (i % 2 ? 12.f : -12.f)});
    wall.AddComponent<BoxCollider>(Vec3{3.f, 2.f, 14.f});
  }
}

void SpawnSide(int count, float fromX, float toX, LayerMask bit) {
  for (int i = 0; i < count; ++i) {
    GameObject& unit = GameObject::Create("Unit");
    unit.GetTransform().SetPosition({fromX + Random::Range(-8.f, 8.f), 0.f, Random::Range(-28.f, 28.f)});
    auto& avoidance = unit.AddComponent<AvoidanceAgent>();
    avoidance.SetLayer(bit);
    avoidance.SetCollidesWith(bit);
    avoidance.SetPriority(1.f);
    auto& agent = unit.AddComponent<PathAgent>();
    agent.SetRadius(0.4f);
    agent.SetMaxSpeed(6.f);
    agent.SetDestination({toX, 0.f, Random::Range(-28.f, 28.f)});
    agent.SearchPath();
  }
}

double MeasureStep(int agents) {
  Engine engine;
  Random::Seed(7);
  engine.AddSystem<PhysicsWorld>();
  NavWorld::Settings settings;
  settings.obstacleLayers = LayerBit(kObstacleLayer);
  NavWorld& nav = engine.AddSystem<NavWorld>(settings);
  BuildField();
  nav.Rebuild();
  SpawnSide(agents / 2, -75.f, 75.f, LayerBit(2));
  SpawnSide(agents - agents / 2, 75.f, -75.f, LayerBit(3));
  // Let every path arrive and the two sides meet in the middle.
  const int warmup = agents / settings.maxSearchesPerFrame + 420;
  engine.StepFrames(warmup, kFrame);
  constexpr int kMeasured = 120;
  const std::clock_t start = std::clock();
  engine.StepFrames(kMeasured, kFrame);
  const std::clock_t elapsed = std::clock() - start;
  return 1000.0 * static_cast<double>(elapsed) / CLOCKS_PER_SEC / kMeasured;
}

}  // namespace

int main() {
  Log::SetPrintLevel(LogLevel::Error);
  for (int agents : {500, 2000, 8000}) {
    std::printf("crowd agents=%d ms_per_step=%.3f\n", agents, MeasureStep(agents));
    std::fflush(stdout);
  }
  return 0;
}
