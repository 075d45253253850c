#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/physics/LayerMask.h"

class dtCrowd;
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
// PathAgents walk in crowds (DetourCrowd), one crowd per avoidance group
// (AvoidanceAgent::GroupKey), plus one for agents that avoid nobody. Each crowd
// holds MaxAgentsPerCrowd agents without reallocating; past that it grows,
// which costs one re-plan of its agents. The world steps once per frame in
// OnLateFrame with the scaled frame time: after every LateUpdate and before
// the physics steps, so colliders see this frame's positions. Path searches
// are served first come first served, at most maxSearchesPerFrame a frame.
class NavWorld : public EngineSystem, public RefTarget {
 public:
  struct Settings {
    nav_internal::NavBuildSettings build;
    LayerMask obstacleLayers = 0;
    int maxAgentsPerCrowd = 4096;
    float maxAgentRadius = 0.75f;  // sets the crowd's neighbour grid (cells of 3x this)
    int maxSearchesPerFrame = 64;
    // 0: separation only; 1: cheap velocity sampling; 2: fine velocity sampling.
    int avoidanceQuality = 1;
    // Neighbours and walls are looked for within radius * this.
    float neighbourRangeFactor = 3.f;
    float separationWeight = 2.f;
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
  struct Crowd;
  struct Record;

  void Step(float dt);
  void GatherGeometry(nav_internal::NavGeometry& geometry);
  Crowd& CrowdFor(LayerMask key);
  LayerMask GroupOf(const PathAgent& agent) const;
  float PriorityOf(const PathAgent& agent) const;
  void Join(int slot);
  void Leave(Record& record);
  void Grow(Crowd& crowd);
  void ApplyParams(Record& record);
  void FollowExternalMove(Record& record);
  void QueueSearch(int slot);
  void ScheduleAutomaticSearches();
  void ServeSearches();
  void Search(int slot);
  void FailSearch(Record& record);
  void GiveWay(Crowd& crowd);
  void WriteBack(Record& record, float dt);
  void RemoveAllAgentsFromCrowds();

  Settings m_settings;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> m_mesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> m_query;
  std::unique_ptr<dtQueryFilter> m_filter;
  std::vector<std::unique_ptr<Crowd>> m_crowds;
  std::vector<Record> m_records;
  std::vector<int> m_freeRecords;
  std::vector<int> m_searchQueue;
  std::size_t m_searchHead = 0;
  std::vector<Ref<NavSurface>> m_surfaces;
  std::vector<Collider*> m_colliderScratch;
  bool m_meshDirty = false;
  double m_clock = 0.0;
};

}  // namespace engine
