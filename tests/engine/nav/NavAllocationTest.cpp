/*
 * Checks that navigation steps make no heap allocations once 400 agents are under way. The fixture
 * lays out a field with one wall, Side() adds a crowd with paths to the far end, and the
 * allocation counter runs only round the measured frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kObstacle = 9;

class NavAllocationTest : public testing_support::TestWorld {
 protected:
  NavAllocationTest() {
    engine.AddSystem<PhysicsWorld>();
    NavWorld::Settings settings;
    settings.obstacleLayers = LayerBit(kObstacle);
    nav = &engine.AddSystem<NavWorld>(settings);
    Create("ground").AddComponent<NavSurface>(Vec2{60.f, 30.f});
    GameObject& wall = Create("wall");
    wall.SetLayer(kObstacle);
    wall.GetTransform().SetPosition({0.f, 1.f, 4.f});
    wall.AddComponent<BoxCollider>(Vec3{2.f, 2.f, 12.f});
  }

  // Units avoid only their own side's layer, so the two crowds do not hold each other up. With
  // fromX at 22 either way and a spread of 3, they start between 19 and 25 from the middle, inside
  // the field's half width of 30.
  void Side(int count, float fromX, float toX, LayerMask side) {
    for (int i = 0; i < count; ++i) {
      GameObject& unit = Create("unit");
      unit.GetTransform().SetPosition({fromX + Random::Range(-3.f, 3.f), 0.f, Random::Range(-12.f, 12.f)});
      auto& avoidance = unit.AddComponent<AvoidanceAgent>();
      avoidance.SetLayer(side);
      avoidance.SetCollidesWith(side);
      auto& agent = unit.AddComponent<PathAgent>();
      agent.SetRadius(0.4f);
      agent.SetDestination({toX, 0.f, Random::Range(-12.f, 12.f)});
      agent.SearchPath();
    }
  }

  NavWorld* nav = nullptr;
};

// Two sides of a few hundred walk through each other round a wall: once
// their paths are in, the navigation steps never touch the heap.
TEST_F(NavAllocationTest, SteppingCrowdsAllocatesNothing) {
  nav->Rebuild();
  Side(200, -22.f, 22.f, LayerBit(2));
  Side(200, 22.f, -22.f, LayerBit(3));
  // Searching and first-time growth may allocate, so they must be over before counting starts.
  Step(30);
  ASSERT_EQ(nav->AgentsInCrowds(), 400);

  testing_support::AllocationCounter::Start();
  // The late frame is called directly, so allocations by the rest of an engine frame are not
  // counted.
  for (int frame = 0; frame < 240; ++frame) nav->OnLateFrame();
  const long allocations = testing_support::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
}

}  // namespace
