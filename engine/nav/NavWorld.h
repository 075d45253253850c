#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/PoseChangeList.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/physics/LayerMask.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Collider;
class GameObject;
class NavSurface;
class PathAgent;
class Transform;

// Navigation of the running engine, added once with
// Engine::AddSystem<NavWorld>() after the PhysicsWorld.
//
// The navmesh covers every enabled NavSurface, minus the solid colliders on
// ObstacleLayers(). It is built when a scene has loaded (and whenever a
// surface comes or goes, at the next step), and on demand with Rebuild().
//
// PathAgents walk in crowds, one per avoidance group (AvoidanceAgent::GroupKey),
// plus one for agents that avoid nobody. A crowd follows Detour path corridors
// and steers its members round each other (nav_internal::Crowd: our own
// stepper over Detour's queries, built for thousands of agents a frame).
// Each crowd holds maxAgentsPerCrowd agents without reallocating; past that
// it grows, keeping every path. The world steps once per frame in
// OnLateFrame with the scaled frame time: after every LateUpdate and before
// the physics steps, so colliders see this frame's positions. Path searches
// are served first come first served, maxSearchesPerFrame a frame, or a
// share of the queue when it is long (see searchQueueFrames).
class NavWorld : public EngineSystem, public RefTarget {
 public:
  struct Settings {
    nav_internal::NavBuildSettings build;
    LayerMask obstacleLayers = 0;
    int maxAgentsPerCrowd = 4096;
    // Sets the crowds' neighbour grid (cells of maxAgentRadius * neighbourRangeFactor / 2);
    // a larger agent looks for neighbours at most three cells away.
    float maxAgentRadius = 0.75f;
    int maxSearchesPerFrame = 64;
    // A queue longer than maxSearchesPerFrame * this is served a 1/this share
    // each frame: a whole army asking at once gets its paths within a few
    // dozen frames instead of standing in line for seconds, and the cost is
    // spread over those frames.
    int searchQueueFrames = 8;
    // Steer early round allies on a collision course; false: separation only.
    bool anticipateCollisions = true;
    // Neighbours are looked for within radius * this.
    float neighbourRangeFactor = 3.f;
    float separationWeight = 2.f;
    // How often (in frames, staggered over the agents) each agent re-does the
    // costly parts of its step; in between it reuses the last result. Higher
    // is cheaper and reacts later; 1 does everything every frame.
    int cornerRefreshFrames = 15;    // path corners; also at once near a corner or on a new path
    int neighbourRefreshFrames = 4;  // who its nearest allies are (their distances are always fresh)
    int avoidanceRefreshFrames = 2;  // how it steers round them
  };

  NavWorld();
  explicit NavWorld(const Settings& settings);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  static NavWorld* Find();
  static void ReportMissing(const GameObject& object);

  // Builds the navmesh again now. The whole field is one tile, so `min`/`max`
  // only say what changed; every agent re-plans.
  void Rebuild();
  void Rebuild(Vec3 min, Vec3 max);
  bool HasNavMesh() const { return m_mesh != nullptr; }
  LayerMask ObstacleLayers() const { return m_settings.obstacleLayers; }
  void SetObstacleLayers(LayerMask layers);
  const Settings& GetSettings() const { return m_settings; }

  // Nearest point of the navmesh within `searchRadius` (horizontally) of `point`.
  bool NearestWalkable(Vec3 point, Vec3& result, float searchRadius = 4.f) const;
  // Where a body at `from` ends when moved by `displacement` along the navmesh:
  // it slides along walls and never leaves the walkable area. Heights are kept
  // (from.y + displacement.y). Off the navmesh, or without one, it moves freely.
  Vec3 MoveAlongSurface(Vec3 from, Vec3 displacement) const;

  int CrowdCount() const { return static_cast<int>(m_crowds.size()); }
  int AgentsInCrowds() const;

  void OnLateFrame() override;
  void OnSceneLoaded(Scene& scene) override;

  // Component bookkeeping.
  void Register(PathAgent& agent);
  void Unregister(PathAgent& agent);
  void RequestSearch(PathAgent& agent);
  void RegroupAgent(PathAgent& agent);
  void AgentParamsChanged(PathAgent& agent);
  void AddSurface(NavSurface& surface);
  void RemoveSurface(NavSurface& surface);
  void MarkNavMeshDirty() { m_meshDirty = true; }

 private:
  struct Group;
  struct Record;

  void Step(float dt);
  void GatherGeometry(nav_internal::NavGeometry& geometry);
  Group& GroupFor(LayerMask key);
  LayerMask GroupOf(const PathAgent& agent) const;
  float PriorityOf(const PathAgent& agent) const;
  void Join(int slot);
  void Leave(Record& record);
  void ApplyParams(Record& record);
  void FollowExternalMove(Record& record);
  void QueueSearch(int slot);
  void ScheduleAutomaticSearch(int slot);
  void PrefetchAgent(std::size_t slot) const;
  void PrefetchAgentParent(std::size_t slot) const;
  int SearchesThisFrame() const;
  void ServeSearches();
  void Search(int slot);
  void FailSearch(Record& record);
  void WriteBack(Record& record, float dt);
  void RemoveAllAgentsFromCrowds();

  Settings m_settings;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> m_mesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> m_query;
  std::unique_ptr<dtQueryFilter> m_filter;
  std::vector<std::unique_ptr<Group>> m_crowds;
  std::vector<Record> m_records;
  PoseChangeList m_moved;  // agents' poses, by record
  std::vector<int> m_freeRecords;
  std::vector<int> m_searchQueue;
  std::size_t m_searchHead = 0;
  std::vector<Ref<NavSurface>> m_surfaces;
  std::vector<Collider*> m_colliderScratch;
  bool m_meshDirty = false;
  double m_clock = 0.0;
};

}  // namespace engine
