#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr int kMaxPath = 256;
constexpr int kQueryNodes = 4096;
constexpr float kTeleportDistance = 2.f;   // farther external moves re-place the agent
constexpr float kDestinationSlack = 0.1f;  // a goal that moved less needs no new search
constexpr float kNearExtents[3] = {2.f, 4.f, 2.f};
constexpr float kFarExtents[3] = {10.f, 20.f, 10.f};
// Avoidance styles: a yielding one for low priority, an assertive one for high.
constexpr unsigned char kYielding = 0;
constexpr unsigned char kAssertive = 1;
constexpr float kGiveWayClearance = 1.5f;  // of the two radii: how close a higher priority may come
constexpr float kGiveWayRate = 0.25f;      // share of the missing clearance made up per step

void FreeMesh(dtNavMesh* m) { dtFreeNavMesh(m); }
void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
void FreeCrowd(dtCrowd* c) { dtFreeCrowd(c); }

float Dist2D(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

struct NavWorld::Crowd {
  LayerMask key = 0;
  int capacity = 0;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd{nullptr, FreeCrowd};
  std::vector<int> slots;  // record slot by crowd agent index, -1 when free
};

struct NavWorld::Record {
  PathAgent* agent = nullptr;  // null for a free record
  Transform* transform = nullptr;
  Crowd* crowd = nullptr;
  int index = -1;
  float heightOffset = 0.f;
  Vec3 written{};
  Vec3 searchedFor{PathAgent::kUnset, 0.f, 0.f};
  double lastSearch = -1e9;
  float priority = 0.5f;
  bool queued = false;
  bool hasPath = false;
};

NavWorld::NavWorld() : NavWorld(Settings{}) {}

NavWorld::NavWorld(const Settings& settings)
    : m_settings(settings),
      m_mesh(nullptr, FreeMesh),
      m_query(nullptr, FreeQuery),
      m_filter(std::make_unique<dtQueryFilter>()) {}

NavWorld::~NavWorld() { m_crowds.clear(); }

NavWorld* NavWorld::Find() { return Engine::Exists() ? Engine::Get().GetSystem<NavWorld>() : nullptr; }

void NavWorld::ReportMissing(const GameObject& object) {
  Log::Error("Navigation component ignored: no NavWorld system was added to the engine", &object);
}

void NavWorld::SetObstacleLayers(LayerMask layers) {
  m_settings.obstacleLayers = layers;
  m_meshDirty = true;
}

int NavWorld::AgentsInCrowds() const {
  int n = 0;
  for (const auto& r : m_records) n += r.crowd ? 1 : 0;
  return n;
}

// ---- Navmesh ---------------------------------------------------------------

void NavWorld::GatherGeometry(nav_internal::NavGeometry& g) {
  for (const auto& ref : m_surfaces) {
    const NavSurface* surface = ref.Get();
    if (!surface) continue;
    const Transform& t = surface->GetTransform();
    const Vec3 s = t.LossyScale();
    const Vec3 hx = t.Rotation() * Vec3{surface->Size().x * 0.5f * std::fabs(s.x), 0.f, 0.f};
    const Vec3 hz = t.Rotation() * Vec3{0.f, 0.f, surface->Size().y * 0.5f * std::fabs(s.z)};
    const Vec3 c = t.Position();
    g.AddQuad(c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz, true);
  }
  if (g.Empty()) return;
  PhysicsWorld* physics = PhysicsWorld::Find();
  if (!physics || m_settings.obstacleLayers == 0) return;
  physics->CollectColliders(m_colliderScratch, m_settings.obstacleLayers, TriggerQuery::Ignore);
  for (Collider* c : m_colliderScratch) {
    const auto& w = physics->WorldShapeOf(*c);
    switch (w.kind) {
      case Collider::Kind::Box:
        g.AddBox(w.center, w.rotation * Vec3{w.halfExtents.x, 0, 0}, w.rotation * Vec3{0, w.halfExtents.y, 0},
                 w.rotation * Vec3{0, 0, w.halfExtents.z});
        break;
      case Collider::Kind::Sphere:
        g.AddBox(w.center, {w.radius, 0, 0}, {0, w.radius, 0}, {0, 0, w.radius});
        break;
      case Collider::Kind::Capsule:
        g.AddBox(w.center, {w.radius, 0, 0}, {0, w.halfSegment + w.radius, 0}, {0, 0, w.radius});
        break;
    }
  }
}

void NavWorld::Rebuild(Vec3 /*min*/, Vec3 /*max*/) { Rebuild(); }

void NavWorld::Rebuild() {
  m_meshDirty = false;
  RemoveAllAgentsFromCrowds();
  m_crowds.clear();
  m_query.reset();
  m_mesh.reset();
  nav_internal::NavGeometry geometry;
  GatherGeometry(geometry);
  if (geometry.Empty()) return;
  m_mesh = nav_internal::BuildNavMesh(geometry, m_settings.build);
  if (!m_mesh) return;
  m_query.reset(dtAllocNavMeshQuery());
  if (!m_query || dtStatusFailed(m_query->init(m_mesh.get(), kQueryNodes))) {
    Log::Error("Navmesh query could not start");
    m_query.reset();
    m_mesh.reset();
    return;
  }
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].agent) Join(static_cast<int>(i));
  }
}

void NavWorld::OnSceneLoaded(Scene&) {
  if (m_meshDirty) Rebuild();
}

void NavWorld::AddSurface(NavSurface& surface) {
  m_surfaces.emplace_back(surface);
  m_meshDirty = true;
}

void NavWorld::RemoveSurface(NavSurface& surface) {
  std::erase_if(m_surfaces, [&](const Ref<NavSurface>& s) { return !s || s.Get() == &surface; });
  m_meshDirty = true;
}

bool NavWorld::NearestWalkable(Vec3 point, Vec3& result, float searchRadius) const {
  if (!m_query) return false;
  const float p[3] = {point.x, point.y, point.z};
  const float ext[3] = {searchRadius, std::max(searchRadius, kNearExtents[1]), searchRadius};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m_query->findNearestPoly(p, ext, m_filter.get(), &ref, nearest)) || !ref) return false;
  result = {nearest[0], nearest[1], nearest[2]};
  return true;
}

Vec3 NavWorld::MoveAlongSurface(Vec3 from, Vec3 displacement) const {
  if (!m_query) return from + displacement;
  const float start[3] = {from.x, from.y, from.z};
  dtPolyRef ref = 0;
  float onMesh[3];
  if (dtStatusFailed(m_query->findNearestPoly(start, kNearExtents, m_filter.get(), &ref, onMesh)) || !ref) {
    return from + displacement;
  }
  const float target[3] = {onMesh[0] + displacement.x, onMesh[1], onMesh[2] + displacement.z};
  float result[3];
  dtPolyRef visited[16];
  int visitedCount = 0;
  if (dtStatusFailed(
          m_query->moveAlongSurface(ref, onMesh, target, m_filter.get(), result, visited, &visitedCount, 16))) {
    return from;
  }
  return {result[0], from.y + displacement.y, result[2]};
}

// ---- Agents ----------------------------------------------------------------

LayerMask NavWorld::GroupOf(const PathAgent& agent) const {
  const AvoidanceAgent* avoidance = agent.GetGameObject().GetComponent<AvoidanceAgent>();
  return (avoidance && avoidance->IsActiveAndEnabled()) ? avoidance->GroupKey() : 0u;
}

float NavWorld::PriorityOf(const PathAgent& agent) const {
  const AvoidanceAgent* avoidance = agent.GetGameObject().GetComponent<AvoidanceAgent>();
  return (avoidance && avoidance->IsActiveAndEnabled()) ? avoidance->Priority() : 0.5f;
}

NavWorld::Crowd& NavWorld::CrowdFor(LayerMask key) {
  for (auto& c : m_crowds) {
    if (c->key == key) return *c;
  }
  auto crowd = std::make_unique<Crowd>();
  crowd->key = key;
  crowd->capacity = std::max(m_settings.maxAgentsPerCrowd, 1);
  crowd->crowd.reset(dtAllocCrowd());
  crowd->crowd->init(crowd->capacity, m_settings.maxAgentRadius, m_mesh.get());
  crowd->slots.assign(static_cast<std::size_t>(crowd->capacity), -1);
  dtObstacleAvoidanceParams yielding = *crowd->crowd->getObstacleAvoidanceParams(0);
  const bool fine = m_settings.avoidanceQuality >= 2;
  yielding.adaptiveDivs = fine ? 7 : 5;
  yielding.adaptiveRings = 2;
  yielding.adaptiveDepth = fine ? 3 : 1;
  yielding.weightToi = 3.f;
  yielding.weightSide = 1.f;
  dtObstacleAvoidanceParams assertive = yielding;
  assertive.weightToi = 0.05f;
  assertive.weightSide = 0.05f;
  assertive.weightDesVel = 4.f;
  crowd->crowd->setObstacleAvoidanceParams(kYielding, &yielding);
  crowd->crowd->setObstacleAvoidanceParams(kAssertive, &assertive);
  m_crowds.push_back(std::move(crowd));
  return *m_crowds.back();
}

void NavWorld::Register(PathAgent& agent) {
  if (agent.m_slot >= 0) return;
  int slot;
  if (!m_freeRecords.empty()) {
    slot = m_freeRecords.back();
    m_freeRecords.pop_back();
  } else {
    slot = static_cast<int>(m_records.size());
    m_records.emplace_back();
  }
  Record& r = m_records[static_cast<std::size_t>(slot)];
  r = Record{};
  r.agent = &agent;
  r.transform = &agent.GetTransform();
  agent.m_slot = slot;
  if (m_mesh) Join(slot);
}

void NavWorld::Unregister(PathAgent& agent) {
  const int slot = agent.m_slot;
  if (slot < 0) return;
  Record& r = m_records[static_cast<std::size_t>(slot)];
  Leave(r);
  r = Record{};
  m_freeRecords.push_back(slot);
  agent.m_slot = -1;
}

void NavWorld::Join(int slot) {
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (!m_mesh || r.crowd) return;
  PathAgent& agent = *r.agent;
  Crowd* crowd = &CrowdFor(GroupOf(agent));
  if (std::find(crowd->slots.begin(), crowd->slots.end(), -1) == crowd->slots.end()) {
    Grow(*crowd);
    crowd = &CrowdFor(GroupOf(agent));
  }
  const Vec3 p = r.transform->Position();
  const float pos[3] = {p.x, p.y, p.z};
  dtCrowdAgentParams params{};
  params.radius = agent.Radius();
  params.height = agent.Height();
  const int index = crowd->crowd->addAgent(pos, &params);
  if (index < 0) {
    Log::Error("Path agent could not join its crowd", &agent.GetGameObject());
    return;
  }
  r.crowd = crowd;
  r.index = index;
  crowd->slots[static_cast<std::size_t>(index)] = slot;
  const dtCrowdAgent* ag = crowd->crowd->getAgent(index);
  r.heightOffset = p.y - ag->npos[1];
  r.written = p;
  r.hasPath = false;
  r.priority = PriorityOf(agent);
  ApplyParams(r);
  if (agent.HasDestination() && (agent.m_pending || agent.m_canSearch)) {
    agent.m_pending = true;
    agent.m_reachedEnd = false;
    QueueSearch(slot);
  }
}

void NavWorld::Leave(Record& r) {
  if (!r.crowd) return;
  r.crowd->crowd->removeAgent(r.index);
  r.crowd->slots[static_cast<std::size_t>(r.index)] = -1;
  r.crowd = nullptr;
  r.index = -1;
  r.hasPath = false;
}

void NavWorld::RemoveAllAgentsFromCrowds() {
  for (auto& r : m_records) {
    r.crowd = nullptr;
    r.index = -1;
    r.hasPath = false;
  }
}

void NavWorld::Grow(Crowd& crowd) {
  const int capacity = crowd.capacity * 2;
  Log::Warning(fmt::format("Crowd of avoidance group {:#x} is full; growing it to {} agents", crowd.key, capacity));
  std::vector<int> members;
  for (int s : crowd.slots) {
    if (s >= 0) members.push_back(s);
  }
  for (int s : members) Leave(m_records[static_cast<std::size_t>(s)]);
  crowd.capacity = capacity;
  crowd.crowd.reset(dtAllocCrowd());
  crowd.crowd->init(capacity, m_settings.maxAgentRadius, m_mesh.get());
  crowd.slots.assign(static_cast<std::size_t>(capacity), -1);
  for (int s : members) Join(s);
}

void NavWorld::ApplyParams(Record& r) {
  if (!r.crowd) return;
  const PathAgent& agent = *r.agent;
  const bool avoids = r.crowd->key != 0;
  const bool yields = r.priority < 0.5f;
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = (agent.IsStopped() || !agent.CanMove()) ? 0.f : agent.MaxSpeed();
  p.collisionQueryRange = avoids ? agent.Radius() * m_settings.neighbourRangeFactor : 0.01f;
  p.pathOptimizationRange = agent.Radius() * 30.f;
  p.separationWeight = yields ? m_settings.separationWeight * 2.f : m_settings.separationWeight * 0.5f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
  if (avoids) p.updateFlags |= DT_CROWD_SEPARATION;
  if (avoids && m_settings.avoidanceQuality > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = yields ? kYielding : kAssertive;
  p.queryFilterType = 0;
  r.crowd->crowd->updateAgentParameters(r.index, &p);
}

void NavWorld::RegroupAgent(PathAgent& agent) {
  Record& r = m_records[static_cast<std::size_t>(agent.m_slot)];
  r.priority = PriorityOf(agent);
  if (!r.crowd) return;
  if (r.crowd->key == GroupOf(agent)) {
    ApplyParams(r);
    return;
  }
  Leave(r);
  Join(agent.m_slot);
}

void NavWorld::AgentParamsChanged(PathAgent& agent) { ApplyParams(m_records[static_cast<std::size_t>(agent.m_slot)]); }

// ---- Searches --------------------------------------------------------------

void NavWorld::RequestSearch(PathAgent& agent) { QueueSearch(agent.m_slot); }

void NavWorld::QueueSearch(int slot) {
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (r.queued) return;
  r.queued = true;
  m_searchQueue.push_back(slot);
}

void NavWorld::ScheduleAutomaticSearches() {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    Record& r = m_records[i];
    if (!r.agent || !r.crowd || r.queued || !r.agent->m_canSearch || !r.agent->HasDestination()) continue;
    if (m_clock - r.lastSearch < r.agent->m_repathInterval) continue;
    const bool moved = !(Vec3::Distance(r.agent->Destination(), r.searchedFor) <= kDestinationSlack);
    if (moved || r.agent->m_failed) QueueSearch(static_cast<int>(i));
  }
}

void NavWorld::ServeSearches() {
  int served = 0;
  while (m_searchHead < m_searchQueue.size() && served < m_settings.maxSearchesPerFrame) {
    const int slot = m_searchQueue[m_searchHead++];
    Record& r = m_records[static_cast<std::size_t>(slot)];
    if (!r.queued) continue;
    r.queued = false;
    if (!r.agent || !r.crowd) continue;
    Search(slot);
    ++served;
  }
  if (m_searchHead == m_searchQueue.size()) {
    m_searchQueue.clear();
    m_searchHead = 0;
  } else if (m_searchHead > m_searchQueue.size() / 2) {
    m_searchQueue.erase(m_searchQueue.begin(), m_searchQueue.begin() + static_cast<std::ptrdiff_t>(m_searchHead));
    m_searchHead = 0;
  }
}

void NavWorld::FailSearch(Record& r) {
  r.crowd->crowd->resetMoveTarget(r.index);
  r.hasPath = false;
  r.agent->m_pending = false;
  r.agent->m_failed = true;
  r.agent->m_reachedEnd = false;
}

// Plans from where the agent stands and hands the crowd a finished corridor,
// so the crowd's own small request queue never throttles a big battle.
void NavWorld::Search(int slot) {
  PathAgent* agent = m_records[static_cast<std::size_t>(slot)].agent;
  Ref<PathAgent> alive(agent);
  agent->m_beforeSearch.Raise();
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (!alive || r.agent != agent || !r.crowd || !agent->HasDestination()) return;
  r.lastSearch = m_clock;
  r.searchedFor = agent->Destination();
  dtCrowdAgent* ag = r.crowd->crowd->getEditableAgent(r.index);
  const dtPolyRef start = ag->corridor.getFirstPoly();
  const Vec3 d = agent->Destination();
  const float goal[3] = {d.x, d.y - r.heightOffset, d.z};
  dtPolyRef end = 0;
  float endPos[3];
  m_query->findNearestPoly(goal, kNearExtents, m_filter.get(), &end, endPos);
  if (!end) m_query->findNearestPoly(goal, kFarExtents, m_filter.get(), &end, endPos);
  if (!start || !end) {
    FailSearch(r);
    return;
  }
  dtPolyRef path[kMaxPath];
  int count = 0;
  m_query->findPath(start, end, ag->npos, endPos, m_filter.get(), path, &count, kMaxPath);
  if (count == 0) {
    FailSearch(r);
    return;
  }
  if (path[count - 1] != end) m_query->closestPointOnPoly(path[count - 1], endPos, endPos, nullptr);
  ag->corridor.setCorridor(endPos, path, count);
  ag->boundary.reset();
  ag->partial = path[count - 1] != end;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetRef = path[count - 1];
  dtVcopy(ag->targetPos, endPos);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0.f;
  r.hasPath = true;
  agent->m_pending = false;
  agent->m_failed = false;
  agent->m_reachedEnd = false;
}

// ---- Stepping --------------------------------------------------------------

void NavWorld::OnLateFrame() { Step(Time::DeltaTime()); }

void NavWorld::FollowExternalMove(Record& r) {
  const Vec3 p = r.transform->Position();
  if (p == r.written) return;
  dtCrowdAgent* ag = r.crowd->crowd->getEditableAgent(r.index);
  const float dx = p.x - r.written.x;
  const float dz = p.z - r.written.z;
  if (dx * dx + dz * dz > kTeleportDistance * kTeleportDistance) {
    const int slot = r.agent->m_slot;
    const bool hadPath = r.hasPath;
    Leave(r);
    Join(slot);
    if (hadPath && r.agent->HasDestination()) QueueSearch(slot);
    return;
  }
  const float target[3] = {p.x, ag->npos[1], p.z};
  ag->corridor.movePosition(target, m_query.get(), m_filter.get());
  dtVcopy(ag->npos, ag->corridor.getPos());
  r.heightOffset = p.y - ag->npos[1];
  r.written = p;
}

// A lower priority gives way: it steps out of a higher-priority neighbour's
// way before they touch and takes the whole of any overlap, where the crowd's
// own collision step would split it. High-priority agents barely steer for
// anyone (their avoidance style), so the low one does the moving.
void NavWorld::GiveWay(Crowd& c) {
  if (c.key == 0) return;
  dtCrowd& crowd = *c.crowd;
  for (int i = 0; i < c.capacity; ++i) {
    const int slot = c.slots[static_cast<std::size_t>(i)];
    if (slot < 0) continue;
    const Record& r = m_records[static_cast<std::size_t>(slot)];
    dtCrowdAgent* ag = crowd.getEditableAgent(i);
    float push[3] = {0.f, 0.f, 0.f};
    bool any = false;
    for (int n = 0; n < ag->nneis; ++n) {
      const int otherSlot = c.slots[static_cast<std::size_t>(ag->neis[n].idx)];
      if (otherSlot < 0 || m_records[static_cast<std::size_t>(otherSlot)].priority <= r.priority) continue;
      const dtCrowdAgent* other = crowd.getAgent(ag->neis[n].idx);
      float diff[3];
      dtVsub(diff, ag->npos, other->npos);
      diff[1] = 0.f;
      const float dist = dtVlen(diff);
      const float reach = ag->params.radius + other->params.radius;
      const float overlap = reach * kGiveWayClearance - dist;
      if (overlap <= 0.f || dist < 1e-4f) continue;
      const float share = dist < reach ? (reach - dist) + overlap * kGiveWayRate : overlap * kGiveWayRate;
      dtVmad(push, push, diff, share / dist);
      any = true;
    }
    if (!any) continue;
    float target[3];
    dtVadd(target, ag->npos, push);
    ag->corridor.movePosition(target, m_query.get(), m_filter.get());
    dtVcopy(ag->npos, ag->corridor.getPos());
  }
}

void NavWorld::WriteBack(Record& r, float dt) {
  const dtCrowdAgent* ag = r.crowd->crowd->getAgent(r.index);
  PathAgent& agent = *r.agent;
  agent.m_velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
  if (r.hasPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    agent.m_reachedEnd = Dist2D(ag->npos, ag->targetPos) <= std::max(agent.m_endReachedDistance, 0.05f);
  } else {
    agent.m_reachedEnd = false;
  }
  if (!agent.m_canMove) return;
  r.transform->SetPosition({ag->npos[0], ag->npos[1] + r.heightOffset, ag->npos[2]});
  r.written = r.transform->Position();
  const Vec3 flat{ag->vel[0], 0.f, ag->vel[2]};
  if (agent.m_enableRotation && flat.SqrLength() > 0.01f) {
    const Quat want = Quat::LookRotation(flat);
    r.transform->SetRotation(Quat::RotateTowards(r.transform->Rotation(), want, agent.m_rotationSpeed * dt));
  }
}

void NavWorld::Step(float dt) {
  if (m_meshDirty) Rebuild();
  if (!m_mesh || dt <= 0.f) return;
  m_clock += dt;
  for (auto& r : m_records) {
    if (r.agent && r.crowd) FollowExternalMove(r);
  }
  ScheduleAutomaticSearches();
  ServeSearches();
  for (auto& c : m_crowds) c->crowd->update(dt, nullptr);
  for (auto& c : m_crowds) GiveWay(*c);
  for (auto& r : m_records) {
    if (r.agent && r.crowd) WriteBack(r, dt);
  }
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->MarkTransformsChanged();
}

}  // namespace engine
