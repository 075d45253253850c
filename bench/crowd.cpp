// Crowd steppers side by side: our own (nav_internal::Crowd) and DetourCrowd,
// on the same navmesh and scenario. Two sides, one crowd each, walk at each
// other across a 200 x 60 field with walls; the sides pass through each other.
// Per stepper and size one line:
//   crowd stepper=own|detour agents=N ms_per_step=X overlaps=Y reached=F deep=D
// X: processor time of a step of both crowds over 7-9 s, when the sides meet;
// Y: same-side pairs closer than their two radii, mean per step over 7-9 s;
// F: the share of agents within kReachedWithin of their goal by kGiveUpSeconds;
// D: of the Y pairs, those overlapping by more than kDeepOverlap.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Vec3.h"
#include "engine/nav/internal/Crowd.h"
#include "engine/nav/internal/NavMeshBuilder.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr float kRadius = 0.4f;
constexpr float kSpeed = 6.f;
constexpr float kMeasureFrom = 7.f;
constexpr float kMeasureTo = 9.f;
constexpr float kGiveUpSeconds = 60.f;
constexpr float kReachedWithin = 2.f;  // metres: five radii, in a throng standing about its goals
constexpr float kSearchExtents[3] = {2.f, 4.f, 2.f};
constexpr float kDeepOverlap = 0.08f;  // metres

struct Walker {
  Vec3 start;
  Vec3 goal;
  int side;
};

// The field: ground with six staggered walls across it.
nav_internal::NavGeometry Field() {
  nav_internal::NavGeometry g;
  g.AddQuad({-100.f, 0.f, -30.f}, {100.f, 0.f, -30.f}, {100.f, 0.f, 30.f}, {-100.f, 0.f, 30.f}, true);
  for (int i = 0; i < 6; ++i) {
    const Vec3 centre{-50.f + 20.f * static_cast<float>(i), 1.f, (i % 2 ? 12.f : -12.f)};
    g.AddBox(centre, {1.5f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 7.f});
  }
  return g;
}

std::vector<Walker> Walkers(int agents) {
  Random::Seed(7);
  std::vector<Walker> w;
  for (int side = 0; side < 2; ++side) {
    const int count = side == 0 ? agents / 2 : agents - agents / 2;
    const float from = side == 0 ? -75.f : 75.f;
    for (int i = 0; i < count; ++i) {
      const Vec3 start{from + Random::Range(-8.f, 8.f), 0.f, Random::Range(-28.f, 28.f)};
      // Goals as spread as the starts: a crowd can stand at its goals without overlapping.
      w.push_back({start, {-from + Random::Range(-8.f, 8.f), 0.f, Random::Range(-28.f, 28.f)}, side});
    }
  }
  return w;
}

struct OverlapCount {
  int pairs = 0;
  int deep = 0;
};

// Same-side pairs closer than their radii, on a grid of two-radius cells.
OverlapCount Overlaps(const std::vector<Vec3>& pos, const std::vector<Walker>& walkers) {
  const float cell = 2.f * kRadius;
  std::vector<std::vector<int>> grid;
  const int cols = static_cast<int>(220.f / cell) + 1, rows = static_cast<int>(80.f / cell) + 1;
  grid.resize(static_cast<std::size_t>(cols * rows));
  auto cellOf = [&](Vec3 p, int& cx, int& cz) {
    cx = std::clamp(static_cast<int>((p.x + 110.f) / cell), 0, cols - 1);
    cz = std::clamp(static_cast<int>((p.z + 40.f) / cell), 0, rows - 1);
  };
  for (std::size_t i = 0; i < pos.size(); ++i) {
    int cx, cz;
    cellOf(pos[i], cx, cz);
    grid[static_cast<std::size_t>(cz * cols + cx)].push_back(static_cast<int>(i));
  }
  OverlapCount count;
  const float reachSqr = (2.f * kRadius) * (2.f * kRadius);
  const float deepSqr = (2.f * kRadius - kDeepOverlap) * (2.f * kRadius - kDeepOverlap);
  for (std::size_t i = 0; i < pos.size(); ++i) {
    int cx, cz;
    cellOf(pos[i], cx, cz);
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, rows - 1); ++z) {
      for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, cols - 1); ++x) {
        for (int j : grid[static_cast<std::size_t>(z * cols + x)]) {
          if (j <= static_cast<int>(i) || walkers[i].side != walkers[static_cast<std::size_t>(j)].side) continue;
          const float dx = pos[i].x - pos[static_cast<std::size_t>(j)].x;
          const float dz = pos[i].z - pos[static_cast<std::size_t>(j)].z;
          const float distSqr = dx * dx + dz * dz;
          if (distSqr < reachSqr) ++count.pairs;
          if (distSqr < deepSqr) ++count.deep;
        }
      }
    }
  }
  return count;
}

double Reached(const std::vector<Vec3>& pos, const std::vector<Walker>& walkers) {
  int reached = 0;
  for (std::size_t i = 0; i < pos.size(); ++i) {
    const float dx = pos[i].x - walkers[i].goal.x, dz = pos[i].z - walkers[i].goal.z;
    if (dx * dx + dz * dz < kReachedWithin * kReachedWithin) ++reached;
  }
  return pos.empty() ? 0.0 : static_cast<double>(reached) / static_cast<double>(pos.size());
}

// What both steppers offer the scenario.
class Stepper {
 public:
  virtual ~Stepper() = default;
  virtual void Step(float dt) = 0;
  virtual void Positions(std::vector<Vec3>& out) const = 0;
};

class OwnStepper : public Stepper {
 public:
  OwnStepper(dtNavMeshQuery& query, const dtQueryFilter& filter, const std::vector<Walker>& walkers)
      : m_walkers(walkers) {
    nav_internal::CrowdSettings settings;
    settings.capacity = static_cast<int>(walkers.size());
    for (auto& crowd : m_crowds) crowd = std::make_unique<nav_internal::Crowd>(settings, query, filter);
    nav_internal::CrowdAgentParams params;
    params.radius = kRadius;
    params.maxSpeed = kSpeed;
    params.priority = 1.f;
    std::vector<dtPolyRef> path(256);
    for (const Walker& w : walkers) {
      nav_internal::Crowd& crowd = *m_crowds[w.side];
      const int index = crowd.Add(w.start, params);
      m_index.push_back(index);
      const dtPolyRef from = crowd.FirstPoly(index);
      dtPolyRef to = 0;
      float goal[3];
      const float wanted[3] = {w.goal.x, w.goal.y, w.goal.z};
      query.findNearestPoly(wanted, kSearchExtents, &filter, &to, goal);
      const Vec3 start = crowd.Position(index);
      const float s[3] = {start.x, start.y, start.z};
      int count = 0;
      if (from && to) query.findPath(from, to, s, goal, &filter, path.data(), &count, static_cast<int>(path.size()));
      if (count > 0) crowd.SetPath(index, path.data(), count, {goal[0], goal[1], goal[2]});
    }
  }
  void Step(float dt) override {
    for (auto& crowd : m_crowds) crowd->Step(dt);
  }
  void Positions(std::vector<Vec3>& out) const override {
    out.resize(m_walkers.size());
    for (std::size_t i = 0; i < m_walkers.size(); ++i) out[i] = m_crowds[m_walkers[i].side]->Position(m_index[i]);
  }

 private:
  const std::vector<Walker>& m_walkers;
  std::unique_ptr<nav_internal::Crowd> m_crowds[2];
  std::vector<int> m_index;
};

// DetourCrowd with adaptive velocity sampling, separation and path
// optimisation, set for a dense crowd.
//
// Detour gathers at most 32 agents from the square of collisionQueryRange
// round an agent (the first its grid lists, not the nearest) and keeps the
// six nearest of those. Its sample's range of twelve radii holds ~80 agents
// of a throng this dense, so agents missed their true neighbours, walked
// into each other and piled up (27,000 overlapping pairs at 2,000 agents).
// Five radii holds at most about 30 at the densest (hexagonal packing).
// Of its sampling presets (divisions/rings/depth 5/2/1, 5/2/2, 7/2/3, 7/3/3)
// the first overlapped least here and reached the most goals (2,000 agents:
// 34, 105, 441, 544 pairs), so that one is measured.
class DetourStepper : public Stepper {
 public:
  DetourStepper(dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter, const std::vector<Walker>& walkers)
      : m_walkers(walkers) {
    for (int side = 0; side < 2; ++side) {
      m_crowds[side] = dtAllocCrowd();
      m_crowds[side]->init(static_cast<int>(walkers.size()), kRadius, &mesh);
      dtObstacleAvoidanceParams p = *m_crowds[side]->getObstacleAvoidanceParams(0);
      p.velBias = 0.5f;
      p.adaptiveDivs = 5;
      p.adaptiveRings = 2;
      p.adaptiveDepth = 1;
      m_crowds[side]->setObstacleAvoidanceParams(0, &p);
    }
    dtCrowdAgentParams params{};
    params.radius = kRadius;
    params.height = 1.8f;
    params.maxAcceleration = 40.f;
    params.maxSpeed = kSpeed;
    params.collisionQueryRange = kRadius * 5.f;
    params.pathOptimizationRange = kRadius * 30.f;
    params.separationWeight = 2.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    for (const Walker& w : walkers) {
      const float start[3] = {w.start.x, w.start.y, w.start.z};
      const int index = m_crowds[w.side]->addAgent(start, &params);
      m_index.push_back(index);
      dtPolyRef to = 0;
      float goal[3];
      const float wanted[3] = {w.goal.x, w.goal.y, w.goal.z};
      query.findNearestPoly(wanted, kSearchExtents, &filter, &to, goal);
      if (index >= 0 && to) m_crowds[w.side]->requestMoveTarget(index, to, goal);
    }
  }
  ~DetourStepper() override {
    for (dtCrowd* crowd : m_crowds) dtFreeCrowd(crowd);
  }
  void Step(float dt) override {
    for (dtCrowd* crowd : m_crowds) crowd->update(dt, nullptr);
  }
  void Positions(std::vector<Vec3>& out) const override {
    out.resize(m_walkers.size());
    for (std::size_t i = 0; i < m_walkers.size(); ++i) {
      const dtCrowdAgent* a = m_crowds[m_walkers[i].side]->getAgent(m_index[i]);
      out[i] = a ? Vec3{a->npos[0], a->npos[1], a->npos[2]} : m_walkers[i].start;
    }
  }

 private:
  const std::vector<Walker>& m_walkers;
  dtCrowd* m_crowds[2] = {nullptr, nullptr};
  std::vector<int> m_index;
};

struct Figures {
  double msPerStep = 0.0;
  double overlaps = 0.0;
  double deepOverlaps = 0.0;
  double reached = 0.0;
};

Figures Run(Stepper& stepper, const std::vector<Walker>& walkers) {
  Figures f;
  std::vector<Vec3> pos;
  const int from = static_cast<int>(kMeasureFrom / kStep), to = static_cast<int>(kMeasureTo / kStep);
  const int last = static_cast<int>(kGiveUpSeconds / kStep);
  std::clock_t spent = 0;
  long overlaps = 0;
  long deep = 0;
  for (int step = 0; step < last; ++step) {
    const bool measured = step >= from && step < to;
    const std::clock_t start = std::clock();
    stepper.Step(kStep);
    if (measured) {
      spent += std::clock() - start;
      stepper.Positions(pos);
      const OverlapCount count = Overlaps(pos, walkers);
      overlaps += count.pairs;
      deep += count.deep;
    }
    if (step >= to && step % 60 == 0) {
      stepper.Positions(pos);
      if (Reached(pos, walkers) >= 1.0) break;
    }
  }
  stepper.Positions(pos);
  f.msPerStep = 1000.0 * static_cast<double>(spent) / CLOCKS_PER_SEC / (to - from);
  f.overlaps = static_cast<double>(overlaps) / (to - from);
  f.deepOverlaps = static_cast<double>(deep) / (to - from);
  f.reached = Reached(pos, walkers);
  return f;
}

void Print(const char* stepper, int agents, const Figures& f) {
  std::printf("crowd stepper=%s agents=%d ms_per_step=%.3f overlaps=%.1f reached=%.3f deep=%.1f\n", stepper, agents,
              f.msPerStep, f.overlaps, f.reached, f.deepOverlaps);
  std::fflush(stdout);
}

}  // namespace

int main() {
  Log::SetPrintLevel(LogLevel::Error);
  nav_internal::NavBuildSettings build;
  build.agentRadius = kRadius;
  auto mesh = nav_internal::BuildNavMesh(Field(), build);
  if (!mesh) {
    std::fprintf(stderr, "crowd: the navmesh could not be built\n");
    return 1;
  }
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  query->init(mesh.get(), 4096);
  dtQueryFilter filter;
  for (int agents : {500, 2000, 8000}) {
    const std::vector<Walker> walkers = Walkers(agents);
    {
      OwnStepper own(*query, filter, walkers);
      Print("own", agents, Run(own, walkers));
    }
    if (agents <= 2000) {  // DetourCrowd at 8000 takes minutes
      DetourStepper detour(*mesh, *query, filter, walkers);
      Print("detour", agents, Run(detour, walkers));
    }
  }
  return 0;
}
