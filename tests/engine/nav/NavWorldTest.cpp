/*
 * Runs agents, followers and character colliders on a small walled field and checks where they end
 * up, frame by frame. NavTest covers walking, avoidance, pushing and turning; NavQueueTest covers
 * how path searches are spread over frames. Walls are box colliders on the obstacle layer, and a
 * test calls Rebuild() after placing them, because the navmesh is made from what stands there at
 * that moment. SearchPath() then asks for a path, which arrives in a later Step().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr int kObstacle = 9;

NavWorld::Settings FieldSettings() {
  NavWorld::Settings s;
  s.obstacleLayers = LayerBit(kObstacle);
  return s;
}

class NavTest : public TestWorld {
 protected:
  // physics is declared before nav, so PhysicsWorld is added to the engine first.
  NavTest() : physics(engine.AddSystem<PhysicsWorld>()), nav(engine.AddSystem<NavWorld>(FieldSettings())) {
    Create("ground").AddComponent<NavSurface>(Vec2{40.f, 40.f});
  }

  void Wall(Vec3 center, Vec3 size) {
    GameObject& wall = Create("wall");
    wall.SetLayer(kObstacle);
    wall.GetTransform().SetPosition(center);
    wall.AddComponent<BoxCollider>(size);
  }

  // With side 0 the agent gets no AvoidanceAgent. Otherwise it avoids just those on its own layer,
  // and the priority decides who gives way.
  PathAgent& Agent(Vec3 at, LayerMask side = 0, float priority = 1.f) {
    GameObject& go = Create("agent");
    go.GetTransform().SetPosition(at);
    if (side) {
      auto& avoidance = go.AddComponent<AvoidanceAgent>();
      avoidance.SetLayer(side);
      avoidance.SetCollidesWith(side);
      avoidance.SetPriority(priority);
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.SetRadius(0.5f);
    agent.SetMaxSpeed(4.f);
    return agent;
  }

  static Vec3 Pos(const PathAgent& a) { return a.GetTransform().Position(); }

  PhysicsWorld& physics;
  NavWorld& nav;
};

TEST_F(NavTest, AgentWalksAroundAWallAndReportsTheEndOnlyWhenThere) {
  Wall({0, 1, 0}, {1, 2, 16});
  nav.Rebuild();
  ASSERT_TRUE(nav.HasNavMesh());
  PathAgent& agent = Agent({-6, 0, 0});
  agent.SetDestination({6, 0, 0});
  agent.SearchPath();
  // The request only queues a search, and until it is served the agent must not claim to have
  // arrived.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.ReachedEndOfPath());

  float widest = 0.f;
  bool reached = false;
  // Round the wall's end it is at least 20 m (two legs of 6 by 8), or 5 s at speed 4, so 15 s
  // leaves ample room.
  for (int frame = 0; frame < 60 * 15 && !reached; ++frame) {
    Step();
    const Vec3 p = Pos(agent);
    EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8.f) << "inside the wall at frame " << frame;
    widest = std::max(widest, std::fabs(p.z));
    reached = agent.ReachedEndOfPath();
  }
  ASSERT_TRUE(reached);
  EXPECT_LT(Vec3::Distance(Pos(agent).Flat(), Vec3{6, 0, 0}), 0.3f);
  EXPECT_GT(widest, 8.f);  // it went round the end of the wall

  // A new request must clear the arrival at once, without a step between, or a caller would take
  // the old arrival for the new one.
  agent.SetDestination({-6, 0, -12});
  agent.SearchPath();
  EXPECT_FALSE(agent.ReachedEndOfPath());
}

TEST_F(NavTest, DestinationFollowerChasesItsTarget) {
  nav.Rebuild();
  PathAgent& agent = Agent({-5, 0, -5});
  GameObject& target = Create("target");
  target.GetTransform().SetPosition({5, 0, 5});
  // The follower sets the destination and asks for paths itself, so the test never calls
  // SearchPath. The first leg is about 14 m, or 3.5 s of the 5 s given.
  agent.GetGameObject().AddComponent<DestinationFollower>().SetTarget(&target.GetTransform());
  StepSeconds(5.f);
  EXPECT_LT(Vec3::Distance(Pos(agent).Flat(), Vec3{5, 0, 5}), 0.5f);
  target.GetTransform().SetPosition({-8, 0, 6});
  StepSeconds(6.f);
  EXPECT_LT(Vec3::Distance(Pos(agent).Flat(), Vec3{-8, 0, 6}), 0.5f);
}

// Two agents walk head-on along (nearly) one line: allies step round each other,
// enemies (different avoidance groups) walk straight through.
TEST_F(NavTest, AlliesKeepApartWhileEnemiesPassThrough) {
  struct Case {
    const char* name;
    LayerMask left;
    LayerMask right;
    bool apart;
  };
  for (const Case& c :
       {Case{"allies", LayerBit(2), LayerBit(2), true}, Case{"enemies", LayerBit(2), LayerBit(3), false}}) {
    SCOPED_TRACE(c.name);
    nav.Rebuild();
    PathAgent& a = Agent({-6, 0, 0.1f}, c.left);
    PathAgent& b = Agent({6, 0, -0.1f}, c.right);
    a.SetDestination({6, 0, 0.1f});
    b.SetDestination({-6, 0, -0.1f});
    a.SearchPath();
    b.SearchPath();
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      Step();
      closest = std::min(closest, Vec3::Distance(Pos(a).Flat(), Pos(b).Flat()));
    }
    if (c.apart) {
      // Two radii make 1.0; the lower bound allows for some overlap while they squeeze past.
      EXPECT_GT(closest, 0.75f);
    } else {
      // Their lanes are 0.2 apart (z = 0.1 and -0.1), so walking straight through brings them
      // about that close.
      EXPECT_LT(closest, 0.25f);
    }
    EXPECT_GT(Pos(a).x, 4.f);
    EXPECT_LT(Pos(b).x, -4.f);
    // The next pair starts on the same spots, so this one is removed and a frame stepped first.
    GameObject::Destroy(a.GetGameObject());
    GameObject::Destroy(b.GetGameObject());
    Step();
  }
}

TEST_F(NavTest, LowPriorityGivesWayToHighPriority) {
  nav.Rebuild();
  // The fighter is sent to where it already stands and then stopped, so any distance it covers
  // comes from making way.
  PathAgent& fighter = Agent({0, 0, 0}, LayerBit(2), 0.f);
  fighter.SetDestination({0, 0, 0});
  fighter.SearchPath();
  fighter.SetStopped(true);
  PathAgent& walker = Agent({-6, 0, 0.2f}, LayerBit(2), 1.f);
  walker.SetDestination({6, 0, 0.2f});
  walker.SearchPath();
  float walkerDrift = 0.f;
  StepSeconds(0.2f);
  for (int frame = 0; frame < 60 * 5; ++frame) {
    Step();
    // The walker's line is z = 0.2, so this measures only how far it was pushed sideways.
    walkerDrift = std::max(walkerDrift, std::fabs(Pos(walker).z - 0.2f));
  }
  EXPECT_GT(Pos(walker).x, 5.5f);
  const float fighterMoved = Vec3::Distance(Pos(fighter).Flat(), Vec3{});
  EXPECT_GT(fighterMoved, 0.4f);
  EXPECT_GT(fighterMoved, walkerDrift);
}

TEST_F(NavTest, PushAgainstAWallStopsAtTheWall) {
  Wall({3, 1, 0}, {1, 2, 20});
  nav.Rebuild();
  GameObject& unit = Create("unit");
  unit.GetTransform().SetPosition({0, 0.05f, 0});
  auto& body = unit.AddComponent<CharacterCollider>(0.5f, 2.f);
  Vec3 moved{};
  // The moves add up to 10 m towards the wall and 2 m along it. The face is at x = 2.5, so a body
  // of radius 0.5 should stop near x = 2.
  for (int i = 0; i < 20; ++i) moved += body.Move({0.5f, 0, 0.1f});
  const Vec3 p = unit.GetTransform().Position();
  EXPECT_LT(p.x, 2.5f);
  EXPECT_GT(p.x, 1.5f);
  EXPECT_GT(p.z, 1.f);  // it slid along the wall
  EXPECT_FLOAT_EQ(p.y, 0.05f);
  // The unit started at x = 0, so the sum of what Move returned must equal its position: it
  // returns the distance really moved, not the one asked for.
  EXPECT_FLOAT_EQ(moved.x, p.x);

  unit.GetTransform().SetPosition({-19, 0.05f, 0});
  // Asks for x = -24, beyond the field's edge at -20.
  body.Move({-5, 0, 0});
  EXPECT_GT(unit.GetTransform().Position().x, -20.f);  // and never leaves the field
}

// Units turn toward where they walk at their rotation speed; upright ones by
// yaw alone, tilted ones through a full rotation.
TEST_F(NavTest, AgentsTurnToFaceTheirWayAtTheirRotationSpeed) {
  nav.Rebuild();
  for (float tilt : {0.f, 20.f}) {
    SCOPED_TRACE(tilt);
    PathAgent& agent = Agent({-6, 0, 0});
    agent.GetTransform().SetRotation(Quat::Euler(tilt, 180.f, 0.f));  // facing -z
    agent.SetRotationSpeed(90.f);
    agent.SetDestination({6, 0, 0});
    agent.SearchPath();
    Quat last = agent.GetTransform().Rotation();
    float largestTurn = 0.f;
    // The upright agent has 90 degrees to turn, which takes 60 frames at 90 degrees a second.
    // After 90 frames it is still walking, since 12 m takes 3 s.
    for (int frame = 0; frame < 90; ++frame) {
      Step();
      const Quat now = agent.GetTransform().Rotation();
      largestTurn = std::max(largestTurn, Quat::Angle(last, now));
      last = now;
    }
    // 90 degrees a second is 1.5 a frame at 60 frames a second; the rest is room for rounding.
    EXPECT_LE(largestTurn, 90.f / 60.f + 0.05f);
    EXPECT_GT(largestTurn, 1.f);
    const Vec3 forward = agent.GetTransform().Forward();
    EXPECT_GT(forward.x, 0.99f);
    // The tilt of 20 degrees must be gone as well: it alone would make y about 0.34 in size.
    EXPECT_NEAR(forward.y, 0.f, 0.02f);
    GameObject::Destroy(agent.GetGameObject());
    Step();
  }
}

}  // namespace

// A whole army asking for paths at once: a long queue is served a share a
// frame, sooner than the plain budget would, without doing it all in one frame.
class NavQueueTest : public TestWorld {
 protected:
  // Two limits that pull apart for a long queue: 4 searches a frame as the plain budget, and 8
  // frames over which a queue is to be spread.
  static NavWorld::Settings SmallBudget() {
    NavWorld::Settings s = FieldSettings();
    s.maxSearchesPerFrame = 4;
    s.searchQueueFrames = 8;
    return s;
  }
  NavQueueTest() : physics(engine.AddSystem<PhysicsWorld>()), nav(engine.AddSystem<NavWorld>(SmallBudget())) {
    Create("ground").AddComponent<NavSurface>(Vec2{40.f, 40.f});
  }

  int Pending() const {
    return static_cast<int>(
        std::count_if(agents.begin(), agents.end(), [](const PathAgent* a) { return a->PathPending(); }));
  }

  PhysicsWorld& physics;
  NavWorld& nav;
  // Borrowed from their game objects, so no agent may be destroyed while Pending() is still in
  // use.
  std::vector<PathAgent*> agents;
};

TEST_F(NavQueueTest, ALongQueueIsServedAShareAFrame) {
  nav.Rebuild();
  ASSERT_TRUE(nav.HasNavMesh());
  constexpr int kAgents = 200;
  for (int i = 0; i < kAgents; ++i) {
    GameObject& go = Create("agent");
    // Ten rows of 20: x from -15 to 13.5, z from -15 to -6, all on the field.
    go.GetTransform().SetPosition({-15.f + static_cast<float>(i % 20) * 1.5f, 0.f, -15.f + static_cast<float>(i / 20)});
    auto& agent = go.AddComponent<PathAgent>();
    agent.SetRadius(0.3f);
    agent.SetDestination({go.GetTransform().Position().x, 0.f, 15.f});
    agent.SearchPath();
    agents.push_back(&agent);
  }
  ASSERT_EQ(Pending(), kAgents);
  Step();
  // 200 / 8 = 25 searches in the first frame.
  EXPECT_EQ(kAgents - Pending(), kAgents / 8);  // an eighth of the queue, not the budget of 4

  int frames = 1;
  // The cap ends the loop if the queue never empties; the check after it then fails instead of
  // hanging.
  while (Pending() > 0 && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(Pending(), 0);
  EXPECT_LT(frames, kAgents / 4);  // four a frame would take 50 frames
}
