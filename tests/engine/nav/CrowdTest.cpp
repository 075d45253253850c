#include "engine/nav/internal/Crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/nav/TestNavMesh.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;
using engine::nav_internal::Crowd;
using engine::nav_internal::CrowdAgentParams;
using engine::nav_internal::CrowdSettings;
using nav_test::TestNavMesh;

namespace {

constexpr float kDt = 1.f / 60.f;

class CrowdTest : public ::testing::Test {
 protected:
  // A 40 x 40 field with a wall across the middle (x = 0, z from -8 to 8).
  CrowdTest() {
    mesh.Ground(40.f, 40.f);
    mesh.Wall({0.f, 1.f, 0.f}, {1.f, 2.f, 16.f});
    mesh.Build();
  }

  static CrowdAgentParams Walker(float priority = 0.5f) {
    CrowdAgentParams p;
    p.radius = 0.4f;
    p.maxSpeed = 4.f;
    p.priority = priority;
    return p;
  }

  void Send(Crowd& crowd, int index, Vec3 to) {
    dtPolyRef path[256];
    const int count = mesh.FindPath(crowd.Position(index), to, path, 256);
    ASSERT_GT(count, 0);
    float end[3];
    mesh.PolyAt(to, end);
    crowd.SetPath(index, path, count, {end[0], end[1], end[2]});
  }

  static float Flat(Vec3 a, Vec3 b) { return Vec3::Distance(a.Flat(), b.Flat()); }

  // Steps until every listed agent stands within `reach` of its goal.
  static int StepsToArrive(Crowd& crowd, const std::vector<int>& agents, const std::vector<Vec3>& goals, float reach,
                           int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
      bool all = true;
      for (std::size_t i = 0; i < agents.size(); ++i) all = all && Flat(crowd.Position(agents[i]), goals[i]) < reach;
      if (all) return step;
      crowd.Step(kDt);
    }
    return -1;
  }

  TestNavMesh mesh;
};

// Every refresh interval, from "everything every step" to the defaults, still
// takes an agent round the wall to its goal in about the same time.
TEST_F(CrowdTest, StaggeredWorkStillFollowsThePath) {
  int exact = -1;
  for (int refresh : {1, 0}) {
    CrowdSettings settings;
    if (refresh == 1) {
      settings.cornerRefreshSteps = settings.neighbourRefreshSteps = settings.avoidanceRefreshSteps = 1;
    }
    SCOPED_TRACE(refresh == 1 ? "every step" : "defaults");
    Crowd crowd(settings, mesh.Query(), mesh.Filter());
    const int a = crowd.Add({-6.f, 0.f, 1.f}, Walker());
    Send(crowd, a, {6.f, 0.f, -1.f});
    float widest = 0.f;
    int steps = 0;
    for (; steps < 60 * 20 && Flat(crowd.Position(a), {6.f, 0.f, -1.f}) > 0.1f; ++steps) {
      crowd.Step(kDt);
      const Vec3 p = crowd.Position(a);
      ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8.f) << "inside the wall at step " << steps;
      widest = std::max(widest, std::fabs(p.z));
    }
    EXPECT_GT(widest, 8.f);
    ASSERT_LT(steps, 60 * 20);
    if (exact < 0) {
      exact = steps;
    } else {
      EXPECT_NEAR(steps, exact, exact / 10);
    }
  }
}

TEST_F(CrowdTest, GrowsPastItsCapacityKeepingEveryPath) {
  testing_support::LogCapture log;
  CrowdSettings settings;
  settings.capacity = 2;
  Crowd crowd(settings, mesh.Query(), mesh.Filter());
  std::vector<int> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < 5; ++i) {
    agents.push_back(crowd.Add({-10.f, 0.f, -12.f + 3.f * static_cast<float>(i)}, Walker()));
    goals.push_back({10.f, 0.f, -12.f + 3.f * static_cast<float>(i)});
    Send(crowd, agents.back(), goals.back());
    crowd.Step(kDt);  // the early ones are under way when the crowd grows
  }
  EXPECT_EQ(crowd.Count(), 5);
  EXPECT_GE(crowd.Capacity(), 5);
  EXPECT_TRUE(log.Contains("Crowd is full; growing it to 4 agents", engine::LogLevel::Warning));
  EXPECT_GE(StepsToArrive(crowd, agents, goals, 0.3f, 60 * 20), 0);
}

// A removed agent's slot may still be in its old neighbours' lists for a few
// steps, and may be taken by a newcomer: neither may push anyone.
TEST_F(CrowdTest, RemovedAgentsStopMattering) {
  CrowdSettings settings;
  settings.separationPasses = 1;  // so one step leaves them still pushing
  Crowd crowd(settings, mesh.Query(), mesh.Filter());
  const int stays = crowd.Add({-10.f, 0.f, 12.f}, Walker());
  const int leaves = crowd.Add({-9.7f, 0.f, 12.f}, Walker());
  crowd.Step(kDt);  // they list each other and start pushing apart
  // Still inside the little clearance members keep beyond touching: still pushing.
  ASSERT_LT(Flat(crowd.Position(stays), crowd.Position(leaves)), 0.8f * 1.15f);
  crowd.Remove(leaves);
  const Vec3 left = crowd.Position(stays);
  for (int i = 0; i < 3; ++i) crowd.Step(kDt);
  EXPECT_LT(Flat(crowd.Position(stays), left), 0.02f);  // only its own slowing down

  const int newcomer = crowd.Add({15.f, 0.f, -15.f}, Walker());
  EXPECT_EQ(newcomer, leaves);
  const Vec3 settled = crowd.Position(stays);
  for (int i = 0; i < 30; ++i) crowd.Step(kDt);
  EXPECT_LT(Flat(crowd.Position(stays), settled), 0.05f);
  EXPECT_LT(Flat(crowd.Position(newcomer), {15.f, 0.f, -15.f}), 0.01f);
}

TEST_F(CrowdTest, AgentsPlacedOnTopOfEachOtherSpreadOut) {
  Crowd crowd({}, mesh.Query(), mesh.Filter());
  std::vector<int> agents;
  for (int i = 0; i < 12; ++i) agents.push_back(crowd.Add({-10.f, 0.f, 12.f}, Walker()));
  for (int i = 0; i < 90; ++i) crowd.Step(kDt);
  float closest = 1e9f;
  for (std::size_t i = 0; i < agents.size(); ++i) {
    for (std::size_t j = i + 1; j < agents.size(); ++j) {
      closest = std::min(closest, Flat(crowd.Position(agents[i]), crowd.Position(agents[j])));
    }
  }
  EXPECT_GT(closest, 0.5f);  // two radii are 0.8
}

// Without avoidance members pass through each other. With it a walker steers
// round a standing equal; a standing lower priority steps aside for the
// walker instead, while a lower-priority walker does all the steering.
TEST_F(CrowdTest, PushesFollowAvoidanceAndPriority) {
  struct Case {
    const char* name;
    bool avoidance;
    float standerPriority;
    float walkerPriority;
    bool standerMoves;
    bool walkerDeflected;
  };
  for (const Case& c :
       {Case{"no avoidance", false, 0.5f, 0.5f, false, false}, Case{"equals", true, 0.5f, 0.5f, false, true},
        Case{"stander yields", true, 0.f, 1.f, true, false}, Case{"walker yields", true, 1.f, 0.f, false, true}}) {
    SCOPED_TRACE(c.name);
    CrowdSettings settings;
    settings.avoidance = c.avoidance;
    Crowd crowd(settings, mesh.Query(), mesh.Filter());
    CrowdAgentParams standing = Walker(c.standerPriority);
    standing.maxSpeed = 0.f;
    const int stander = crowd.Add({-10.f, 0.f, 12.f}, standing);
    const int walker = crowd.Add({-15.f, 0.f, 12.1f}, Walker(c.walkerPriority));
    Send(crowd, walker, {-5.f, 0.f, 12.1f});
    float walkerDrift = 0.f;
    float standerMoved = 0.f;
    for (int i = 0; i < 60 * 4; ++i) {
      crowd.Step(kDt);
      walkerDrift = std::max(walkerDrift, std::fabs(crowd.Position(walker).z - 12.1f));
      standerMoved = std::max(standerMoved, Flat(crowd.Position(stander), {-10.f, 0.f, 12.f}));
    }
    EXPECT_LT(Flat(crowd.Position(walker), {-5.f, 0.f, 12.1f}), 0.3f);
    EXPECT_EQ(standerMoved > 0.2f, c.standerMoves) << standerMoved;
    EXPECT_EQ(walkerDrift > 0.2f, c.walkerDeflected) << walkerDrift;
  }
}

TEST_F(CrowdTest, AnAgentOffTheNavMeshStaysWhereItIs) {
  Crowd crowd({}, mesh.Query(), mesh.Filter());
  const int lost = crowd.Add({80.f, 0.f, 80.f}, Walker());
  const int near = crowd.Add({-10.f, 0.f, 0.f}, Walker());
  EXPECT_FALSE(crowd.IsOnNavMesh(lost));
  EXPECT_TRUE(crowd.IsOnNavMesh(near));
  EXPECT_EQ(crowd.FirstPoly(lost), 0u);
  for (int i = 0; i < 30; ++i) crowd.Step(kDt);
  EXPECT_EQ(crowd.Position(lost).x, 80.f);
  EXPECT_EQ(crowd.Position(lost).z, 80.f);
}

}  // namespace
