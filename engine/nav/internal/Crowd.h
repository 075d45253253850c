#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "engine/core/CacheLine.h"
#include "engine/core/Vec3.h"
#include "engine/nav/internal/AgentGrid.h"
#include "engine/nav/internal/PathCorridor.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav_internal {

struct CrowdSettings {
  int capacity = 4096;           // agents held without reallocating
  bool avoidance = true;         // false: members ignore each other entirely
  float neighbourCell = 1.125f;  // grid cell; about the usual neighbour range
  // Neighbours, and their separation, are looked for within radius * this.
  float neighbourRangeFactor = 3.f;
  float separationWeight = 2.f;
  // Steer early around neighbours on a collision course; without it, members
  // only push apart once they are close.
  bool anticipate = true;
  // Path corners are re-found every this many steps (staggered over agents),
  // and on every step near the next corner or after the path changed.
  int cornerRefreshSteps = 15;
  // Neighbour lists are rebuilt every this many steps (staggered over agents);
  // distances are always current.
  int neighbourRefreshSteps = 4;
  // The steering away from neighbours is worked out every this many steps
  // (staggered) and kept in between; it changes slowly next to the path's pull.
  int avoidanceRefreshSteps = 2;
  // Passes of pushing touching members apart each step: one leaves a dense
  // throng overlapping, each more undoes most of what is left.
  int separationPasses = 2;
};

struct CrowdAgentParams {
  float radius = 0.5f;
  float maxSpeed = 5.f;  // 0 stands still (still pushed by others)
  float maxAcceleration = 40.f;
  float priority = 0.5f;  // lower gives way to higher
};

// One avoidance group's agents, stepped together over a Detour navmesh: each
// follows its path corridor (PathCorridor), steers round and pushes apart
// from its nearest members, and slides along the navmesh surface. A cheap
// stand-in for dtCrowd built for thousands of agents per frame: corners are
// cached between refreshes, neighbours come from an AgentGrid, avoidance is
// steering rather than velocity sampling, and no step allocates.
//
// Agent indices are stable while the agent is in the crowd.
class Crowd {
 public:
  Crowd(const CrowdSettings& settings, dtNavMeshQuery& query, const dtQueryFilter& filter);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // Places an agent on the navmesh near `position`. Past the capacity the
  // crowd grows (one reallocation). An agent placed off the navmesh stays
  // where it is and never moves. Returns the agent index.
  int Add(Vec3 position, const CrowdAgentParams& params);
  void Remove(int index);
  void SetParams(int index, const CrowdAgentParams& params);
  int Count() const { return m_count; }
  int Capacity() const { return static_cast<int>(m_agents.size()); }

  // Hands the agent a planned corridor (from its current first polygon) to `end`.
  void SetPath(int index, const dtPolyRef* path, int count, Vec3 end);
  void ClearPath(int index);
  // The agent was moved from outside: slide its corridor start to `position`.
  void MoveTo(int index, Vec3 position);

  void Step(float dt);

  bool IsOnNavMesh(int index) const { return At(index).onMesh; }
  dtPolyRef FirstPoly(int index) const;
  Vec3 Position(int index) const { return ToVec(At(index).pos); }
  Vec3 Velocity(int index) const { return {At(index).vel[0], 0.f, At(index).vel[1]}; }
  bool HasPath(int index) const { return At(index).hasPath; }
  Vec3 PathEnd(int index) const { return ToVec(m_corridors[static_cast<std::size_t>(index)].End()); }

 private:
  static constexpr int kMaxNeighbours = 6;
  static constexpr int kSteerCorners = 2;  // the next corner, and the one after to turn toward

  // What members read of each other in the avoidance loops, kept small and
  // contiguous: where each stood and went at the start of the step (for
  // steering), and where it has moved to since (for pushing apart).
  struct Body {
    float x;
    float z;
    float vx;
    float vz;
    float movedX;
    float movedZ;
    float radius;
    float priority;
    bool live;  // in the crowd and on the navmesh
  };

  struct Neighbours {
    int count;
    float reach;  // distance to the farthest listed
    int index[kMaxNeighbours];
  };

  // Exactly one cache line: every step walks all agents several times.
  struct alignas(kCacheLineBytes) Agent {
    bool active : 1;
    bool onMesh : 1;
    bool hasPath : 1;
    bool refreshCorners : 1;
    std::uint8_t ncorners;
    std::uint8_t cornerFlags[kSteerCorners];
    float pos[3];
    float vel[2];    // x, z: agents walk on the ground
    float avoid[2];  // steering away from neighbours, added to the path's pull
    CrowdAgentParams params;
    float corners[kSteerCorners * 2];  // x, z of each
  };
  static_assert(sizeof(Agent) == kCacheLineBytes, "one agent, one line");

  // A velocity on the ground plane.
  struct Heading {
    float x;
    float z;
    float speed;  // the most the agent wants to walk at
  };

  static Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
  const Agent& At(int index) const { return m_agents[static_cast<std::size_t>(index)]; }
  Agent& At(int index) { return m_agents[static_cast<std::size_t>(index)]; }

  bool Moves(int index) const { return At(index).active && At(index).onMesh; }
  float NeighbourRange(const Agent& a) const { return a.params.radius * m_settings.neighbourRangeFactor; }

  void Resize(std::size_t capacity);
  void Grow();
  void PrepareBodies();
  void MoveAgent(int index, float dt);
  void FindNeighbours(int index);
  int CollectNeighbours(int index, float range);
  void UpdateCorners(int index, float dt);
  static Heading SteerAlongPath(const Agent& agent);
  void UpdateAvoidance(Agent& agent, int index, Heading want) const;
  static Heading Avoid(const Agent& agent, Heading want);
  static void Integrate(Agent& agent, Heading want, float dt);
  void SeparateBodies();
  void PushApart(int index);
  void SlideOnSurface(int index);

  CrowdSettings m_settings;
  dtNavMeshQuery& m_query;
  const dtQueryFilter& m_filter;
  std::vector<Agent> m_agents;
  std::vector<Body> m_bodies;
  std::vector<Neighbours> m_neighbours;
  std::vector<PathCorridor> m_corridors;
  std::vector<dtPolyRef> m_corridorPolys;  // PathCorridor::kMaxPolys for each corridor
  std::vector<int> m_free;                 // free indices, most recently freed last
  int m_highWater = 0;                     // one past the last index ever used
  int m_count = 0;
  unsigned m_stepCount = 0;
  AgentGrid m_grid;
};

}  // namespace engine::nav_internal
