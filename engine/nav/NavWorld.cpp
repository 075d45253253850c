/*
 * Builds the navmesh and moves the PathAgents over it. A record per agent ties the component to
 * its transform and to its place in a crowd, and the agent's m_slot is the index of that record. A
 * step rebuilds a dirty mesh, takes over moves that others made, queues and serves searches,
 * advances the crowds and then writes positions back to the transforms. Crowds are made from the
 * current query and filter, so a rebuild drops them all and joins the agents again.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/Prefetch.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/internal/Crowd.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Polygons in one path. A longer route is cut here, and Search then aims at the closest point of
// the last polygon it got.
constexpr int kMaxPath = 256;
constexpr int kQueryNodes = 4096;
constexpr std::size_t kPrefetchAhead = 8;
constexpr float kTeleportDistance = 2.f;   // farther external moves re-place the agent
constexpr float kDestinationSlack = 0.1f;  // a goal that moved less needs no new search
// Half extents of Detour's search box: {2, 4, 2} reaches 2 units to each side and 4 up and down.
constexpr float kNearExtents[3] = {2.f, 4.f, 2.f};
constexpr float kFarExtents[3] = {10.f, 20.f, 10.f};
constexpr float kUprightTolerance = 1e-4f;  // quaternion x/z of a unit that only yaws
constexpr float kFacingTolerance = 2e-3f;   // sine of an angle too small to turn for
constexpr float kDegToRad = 0.0174532925f;

void FreeMesh(dtNavMesh* m) { dtFreeNavMesh(m); }
void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }

// Turns `t` at most `maxDegrees` toward facing `flat`. An upright unit (the
// usual case) turns about the vertical by its yaw alone, mostly without
// trigonometry, which is far cheaper than rotating toward a look rotation.
void TurnToward(Transform& t, Vec3 flat, float maxDegrees) {
  const Quat q = t.Rotation();
  if (std::fabs(q.x) > kUprightTolerance || std::fabs(q.z) > kUprightTolerance) {
    t.SetRotation(Quat::RotateTowards(q, Quat::LookRotation(flat), maxDegrees));
    return;
  }
  const Vec3 want = flat.Normalized();
  // The facing of a yaw (0, y, 0, w) is (2wy, 0, w*w - y*y).
  const float faceX = 2.f * q.w * q.y;
  const float faceZ = q.w * q.w - q.y * q.y;
  // Sine and cosine of the signed turn from the facing to `want`: facing +z and wanting +x gives
  // sine 1 and cosine 0, a turn of +90 degrees.
  const float sine = faceZ * want.x - faceX * want.z;
  const float cosine = faceX * want.x + faceZ * want.z;
  // The sine is also near 0 when the unit faces exactly backwards; the cosine test keeps that case
  // turning.
  if (cosine > 0.f && std::fabs(sine) < kFacingTolerance) return;
  const float angle = std::atan2(sine, cosine);
  const float maxTurn = maxDegrees * kDegToRad;
  if (std::fabs(angle) <= maxTurn) {
    // Face `want` exactly: half-angle formulas of its yaw.
    const float halfSin = std::sqrt(std::max(0.f, (1.f - want.z) * 0.5f));
    // max keeps sqrt from a negative value when rounding leaves want.z just below -1.
    const float halfCos = std::sqrt(std::max(0.f, (1.f + want.z) * 0.5f));
    // The roots lose the sign, so it comes from want.x: wanting {-1, 0, 0} gives 0.707 for both
    // halves and y = -0.707, a yaw of -90 degrees.
    t.SetRotation({0.f, want.x < 0.f ? -halfSin : halfSin, 0.f, halfCos});
    return;
  }
  // Too far for one frame, so add a limited yaw by the angle-sum formulas. At 360 degrees per
  // second and dt 1/60 the turn is 6 degrees and `half` is 3.
  const float half = (angle < 0.f ? -maxTurn : maxTurn) * 0.5f;
  const float s = std::sin(half);
  const float c = std::cos(half);
  t.SetRotation({0.f, s * q.w + c * q.y, 0.f, c * q.w - s * q.y});
}

}  // namespace

// A crowd and the avoidance key its members share. Groups are held by unique_ptr, so the pointers
// in the records stay valid while m_crowds grows.
struct NavWorld::Group {
  LayerMask key = 0;
  std::unique_ptr<nav_internal::Crowd> crowd;
};

// What the NavWorld keeps for one agent. Records are reused through m_freeRecords rather than
// erased, so slots stay stable, but a reference to one may dangle after Register grows the vector.
struct NavWorld::Record {
  PathAgent* agent = nullptr;  // null for a free record
  Transform* transform = nullptr;
  // Null while the agent is in no crowd; `index` is meaningful only when this is set.
  Group* crowd = nullptr;
  int index = -1;
  // Object height minus navmesh height: added when a position is written back, subtracted from the
  // goal of a search.
  float heightOffset = 0.f;
  // Position last written or taken over by the NavWorld; a transform that differs from it was
  // moved by someone else.
  Vec3 written{};
  // Infinitely far from any finite goal, so the first automatic search always sees a moved
  // destination.
  Vec3 searchedFor{PathAgent::kUnset, 0.f, 0.f};
  // Far in the past, so the first automatic search need not wait for the repath interval.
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

// The new layers take effect at the next rebuild, not at once.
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
    // Half edges of the rectangle in world space: size 10 at scale 2 reaches 10 units each way.
    // fabs keeps a mirrored scale from reversing the order of the corners.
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
        // A sphere blocks its whole bounding box, so its corners are cut out as well.
        g.AddBox(w.center, {w.radius, 0, 0}, {0, w.radius, 0}, {0, 0, w.radius});
        break;
      case Collider::Kind::Capsule:
        // The half segment excludes the round caps: 0.5 with a radius of 0.5 gives a half height
        // of 1.
        g.AddBox(w.center, {w.radius, 0, 0}, {0, w.halfSegment + w.radius, 0}, {0, 0, w.radius});
        break;
    }
  }
}

void NavWorld::Rebuild(Vec3 /*min*/, Vec3 /*max*/) { Rebuild(); }

// Tears down in reverse order of creation: crowds, then the query, then the mesh. If there is no
// ground or the build fails, agents stay registered outside any crowd until a later rebuild
// succeeds.
void NavWorld::Rebuild() {
  // Cleared first, so a build that fails is not tried again every frame.
  m_meshDirty = false;
  // Must come before the crowds are destroyed, because the records point into them.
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
  // Also drops references whose surface no longer exists.
  std::erase_if(m_surfaces, [&](const Ref<NavSurface>& s) { return !s || s.Get() == &surface; });
  m_meshDirty = true;
}

bool NavWorld::NearestWalkable(Vec3 point, Vec3& result, float searchRadius) const {
  if (!m_query) return false;
  const float p[3] = {point.x, point.y, point.z};
  const float ext[3] = {searchRadius, std::max(searchRadius, kNearExtents[1]), searchRadius};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // checked.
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
  // Starts from the nearest point on the mesh, so a body standing slightly off it is drawn back
  // on. The target keeps the mesh height; the caller's height is restored in the return value.
  const float target[3] = {onMesh[0] + displacement.x, onMesh[1], onMesh[2] + displacement.z};
  float result[3];
  dtPolyRef visited[16];
  int visitedCount = 0;
  if (dtStatusFailed(
          m_query->moveAlongSurface(ref, onMesh, target, m_filter.get(), result, visited, &visitedCount, 16))) {
    // A failed query cancels the whole move, the vertical part included.
    return from;
  }
  return {result[0], from.y + displacement.y, result[2]};
}

// ---- Agents ----------------------------------------------------------------

LayerMask NavWorld::GroupOf(const PathAgent& agent) const {
  const AvoidanceAgent* avoidance = agent.GetGameObject().GetComponent<AvoidanceAgent>();
  // Key 0 is the group without avoidance; a disabled AvoidanceAgent counts as none.
  return (avoidance && avoidance->IsActiveAndEnabled()) ? avoidance->GroupKey() : 0u;
}

float NavWorld::PriorityOf(const PathAgent& agent) const {
  const AvoidanceAgent* avoidance = agent.GetGameObject().GetComponent<AvoidanceAgent>();
  return (avoidance && avoidance->IsActiveAndEnabled()) ? avoidance->Priority() : 0.5f;
}

// Finds the crowd for `key` or creates it. Creation dereferences m_query, so a navmesh must exist;
// Join checks that.
NavWorld::Group& NavWorld::GroupFor(LayerMask key) {
  for (auto& c : m_crowds) {
    if (c->key == key) return *c;
  }
  nav_internal::CrowdSettings settings;
  settings.capacity = std::max(m_settings.maxAgentsPerCrowd, 1);
  settings.avoidance = key != 0;
  // With the defaults a cell is 0.75 * 3 * 0.5 = 1.125 units wide.
  settings.neighbourCell = m_settings.maxAgentRadius * m_settings.neighbourRangeFactor * 0.5f;
  settings.neighbourRangeFactor = m_settings.neighbourRangeFactor;
  settings.separationWeight = m_settings.separationWeight;
  settings.anticipate = m_settings.anticipateCollisions;
  settings.cornerRefreshSteps = m_settings.cornerRefreshFrames;
  settings.neighbourRefreshSteps = m_settings.neighbourRefreshFrames;
  settings.avoidanceRefreshSteps = m_settings.avoidanceRefreshFrames;
  auto group = std::make_unique<Group>();
  group->key = key;
  group->crowd = std::make_unique<nav_internal::Crowd>(settings, *m_query, *m_filter);
  m_crowds.push_back(std::move(group));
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
  // A reused slot must not inherit the previous agent's state.
  r = Record{};
  r.agent = &agent;
  r.transform = &agent.GetTransform();
  // From here on, changes to the agent's pose are reported in m_moved under its slot.
  r.transform->Poses().Watch(*r.transform, m_moved, slot);
  agent.m_slot = slot;
  // Without a navmesh the agent waits outside the crowds until Rebuild joins it.
  if (m_mesh) Join(slot);
}

void NavWorld::Unregister(PathAgent& agent) {
  const int slot = agent.m_slot;
  if (slot < 0) return;
  Record& r = m_records[static_cast<std::size_t>(slot)];
  // Leave and Unwatch need the crowd, index and transform, so both run before the record is reset.
  // A search entry left in the queue is skipped by ServeSearches.
  Leave(r);
  r.transform->Poses().Unwatch(*r.transform, m_moved, slot);
  r = Record{};
  m_freeRecords.push_back(slot);
  agent.m_slot = -1;
}

void NavWorld::Join(int slot) {
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (!m_mesh || r.crowd) return;
  PathAgent& agent = *r.agent;
  Group& group = GroupFor(GroupOf(agent));
  const Vec3 p = r.transform->Position();
  r.priority = PriorityOf(agent);
  r.crowd = &group;
  r.index = group.crowd->Add(p, {});
  ApplyParams(r);
  // Measured against the place the crowd gave the agent: an object at y 1 over ground at 0 keeps
  // an offset of 1.
  r.heightOffset = p.y - group.crowd->Position(r.index).y;
  r.written = p;
  r.hasPath = false;
  // Joining starts without a path, so plan anew for an agent that was waiting or searches by
  // itself. Any other agent has none until SearchPath is called.
  if (agent.HasDestination() && (agent.m_pending || agent.m_canSearch)) {
    agent.m_pending = true;
    agent.m_reachedEnd = false;
    QueueSearch(slot);
  }
}

void NavWorld::Leave(Record& r) {
  if (!r.crowd) return;
  r.crowd->crowd->Remove(r.index);
  r.crowd = nullptr;
  r.index = -1;
  r.hasPath = false;
}

// Just forgets the places without calling Remove on the crowds, which Rebuild destroys right
// after.
void NavWorld::RemoveAllAgentsFromCrowds() {
  for (auto& r : m_records) {
    r.crowd = nullptr;
    r.index = -1;
    r.hasPath = false;
  }
}

void NavWorld::ApplyParams(Record& r) {
  if (!r.crowd) return;
  const PathAgent& agent = *r.agent;
  nav_internal::CrowdAgentParams p;
  p.radius = agent.Radius();
  p.maxAcceleration = agent.Acceleration();
  // A speed of 0 makes the agent stand while it keeps its path and its place in the crowd.
  p.maxSpeed = (agent.IsStopped() || !agent.CanMove()) ? 0.f : agent.MaxSpeed();
  p.priority = r.priority;
  r.crowd->crowd->SetParams(r.index, p);
}

void NavWorld::RegroupAgent(PathAgent& agent) {
  Record& r = m_records[static_cast<std::size_t>(agent.m_slot)];
  r.priority = PriorityOf(agent);
  if (!r.crowd) return;
  // In the same group at most the priority changed; leaving and joining would throw the path away.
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

// The flag limits a record to one live request, so repeated calls before it is served cost
// nothing.
void NavWorld::QueueSearch(int slot) {
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (r.queued) return;
  r.queued = true;
  m_searchQueue.push_back(slot);
}

void NavWorld::ScheduleAutomaticSearch(int slot) {
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (!r.agent || !r.crowd || r.queued || !r.agent->m_canSearch || !r.agent->HasDestination()) return;
  // The interval runs on m_clock from the last search that was carried out: at 0.5 seconds an
  // agent gets at most two automatic searches a second.
  if (m_clock - r.lastSearch < r.agent->m_repathInterval) return;
  // Written as a negated <= so that a NaN distance also counts as moved.
  const bool moved = !(Vec3::Distance(r.agent->Destination(), r.searchedFor) <= kDestinationSlack);
  // A failed search is repeated even for an unmoved goal.
  if (moved || r.agent->m_failed) QueueSearch(slot);
}

// Agents lie all over the heap; fetching a few records ahead hides most of
// the wait in the per-agent loops of a big battle.
void NavWorld::PrefetchAgent(std::size_t slot) const {
  // The loops pass an index some records ahead, which runs past the end in their last rounds.
  if (slot >= m_records.size()) return;
  const Record& r = m_records[slot];
  if (!r.agent) return;
  core_internal::PrefetchLine(&r.agent->m_destination);
  core_internal::PrefetchLine(&r.agent->m_velocity);
  core_internal::PrefetchPose(r.transform);
}

// Once an agent's pose has arrived, the walk to the world position reads its parent's.
void NavWorld::PrefetchAgentParent(std::size_t slot) const {
  if (slot >= m_records.size()) return;
  const Record& r = m_records[slot];
  if (r.agent && r.transform) core_internal::PrefetchPose(r.transform->Parent());
}

int NavWorld::SearchesThisFrame() const {
  const std::size_t waiting = m_searchQueue.size() - m_searchHead;
  const std::size_t frames = static_cast<std::size_t>(std::max(m_settings.searchQueueFrames, 1));
  // Rounded up, so a waiting queue always moves on. With the defaults 4096 waiting gives 512
  // searches, while 100 gives a share of 13 and the minimum of 64 applies.
  const std::size_t share = (waiting + frames - 1) / frames;
  return static_cast<int>(
      std::max<std::size_t>(static_cast<std::size_t>(std::max(m_settings.maxSearchesPerFrame, 0)), share));
}

void NavWorld::ServeSearches() {
  const int budget = SearchesThisFrame();
  int served = 0;
  while (m_searchHead < m_searchQueue.size() && served < budget) {
    const int slot = m_searchQueue[m_searchHead++];
    Record& r = m_records[static_cast<std::size_t>(slot)];
    // A slot freed and reused while queued can appear twice; the first entry clears the flag and
    // the second is skipped here.
    if (!r.queued) continue;
    // Cleared before the search, so a BeforeSearch handler can queue the agent again.
    r.queued = false;
    // Entries of agents that left do not use up the budget.
    if (!r.agent || !r.crowd) continue;
    Search(slot);
    ++served;
  }
  if (m_searchHead == m_searchQueue.size()) {
    m_searchQueue.clear();
    m_searchHead = 0;
  } else if (m_searchHead > m_searchQueue.size() / 2) {
    // Served entries are erased once they exceed half of the queue, which keeps the copying rare:
    // with 64 of 100 served, the remaining 36 move to the front.
    m_searchQueue.erase(m_searchQueue.begin(), m_searchQueue.begin() + static_cast<std::ptrdiff_t>(m_searchHead));
    m_searchHead = 0;
  }
}

// Drops the path too, so the agent does not walk on toward an old goal. The m_failed flag makes
// the automatic search try again.
void NavWorld::FailSearch(Record& r) {
  r.crowd->crowd->ClearPath(r.index);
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
  // Handlers may destroy or disable the agent, or register others and so move the records. Hence
  // the record is fetched only afterwards and all conditions are checked again.
  agent->m_beforeSearch.Raise();
  Record& r = m_records[static_cast<std::size_t>(slot)];
  if (!alive || r.agent != agent || !r.crowd || !agent->HasDestination()) return;
  r.lastSearch = m_clock;
  r.searchedFor = agent->Destination();
  nav_internal::Crowd& crowd = *r.crowd->crowd;
  const dtPolyRef start = crowd.FirstPoly(r.index);
  const Vec3 from = crowd.Position(r.index);
  const float startPos[3] = {from.x, from.y, from.z};
  const Vec3 d = agent->Destination();
  // Lowers the goal to navmesh level: with an offset of 5, a goal at y 5 is looked up around y 0.
  const float goal[3] = {d.x, d.y - r.heightOffset, d.z};
  dtPolyRef end = 0;
  float endPos[3];
  m_query->findNearestPoly(goal, kNearExtents, m_filter.get(), &end, endPos);
  // A goal inside an obstacle or off the field gets a second, wider look, 10 units to each side
  // instead of 2.
  if (!end) m_query->findNearestPoly(goal, kFarExtents, m_filter.get(), &end, endPos);
  if (!start || !end) {
    FailSearch(r);
    return;
  }
  dtPolyRef path[kMaxPath];
  int count = 0;
  m_query->findPath(start, end, startPos, endPos, m_filter.get(), path, &count, kMaxPath);
  if (count == 0) {
    FailSearch(r);
    return;
  }
  // When the goal cannot be reached, Detour returns a path to the polygon nearest to it. The agent
  // then heads for that polygon's closest point, and the search counts as successful.
  if (path[count - 1] != end) m_query->closestPointOnPoly(path[count - 1], endPos, endPos, nullptr);
  crowd.SetPath(r.index, path, count, {endPos[0], endPos[1], endPos[2]});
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
  const float dx = p.x - r.written.x;
  const float dz = p.z - r.written.z;
  // Only the horizontal distance counts: 1.5 along both axes gives 4.5, more than 4, so the agent
  // is placed anew. A pure height change never is.
  if (dx * dx + dz * dz > kTeleportDistance * kTeleportDistance) {
    const int slot = r.agent->m_slot;
    const bool hadPath = r.hasPath;
    Leave(r);
    Join(slot);
    // Joining lost the path, and Join skips agents without automatic search, so one that had a
    // path asks here. A request already queued is not doubled.
    if (hadPath && r.agent->HasDestination()) QueueSearch(slot);
    return;
  }
  // A small push keeps the path. The height offset is measured again, so an object lifted by
  // others stays lifted.
  r.crowd->crowd->MoveTo(r.index, p);
  r.heightOffset = p.y - r.crowd->crowd->Position(r.index).y;
  r.written = p;
}

void NavWorld::WriteBack(Record& r, float dt) {
  const nav_internal::Crowd& crowd = *r.crowd->crowd;
  PathAgent& agent = *r.agent;
  const Vec3 pos = crowd.Position(r.index);
  const Vec3 vel = crowd.Velocity(r.index);
  agent.m_velocity = vel;
  if (r.hasPath && crowd.HasPath(r.index)) {
    // The floor of 0.05 lets an agent with a reach of 0 still arrive. Heights are left out of the
    // distance.
    const float reach = std::max(agent.m_endReachedDistance, 0.05f);
    agent.m_reachedEnd = Vec3::SqrDistance(pos.Flat(), crowd.PathEnd(r.index).Flat()) <= reach * reach;
  } else {
    agent.m_reachedEnd = false;
  }
  // Velocity and arrival are reported even for an agent whose object stays put.
  if (!agent.m_canMove) return;
  r.transform->SetPosition({pos.x, pos.y + r.heightOffset, pos.z});
  // Read back instead of reusing the value, because a position set under a parent can return
  // slightly rounded and FollowExternalMove compares exactly.
  r.written = r.transform->Position();
  const Vec3 flat = vel.Flat();
  // At 0.1 units per second or slower the unit keeps its facing, since the direction of so small a
  // velocity is mostly jitter.
  if (agent.m_enableRotation && flat.SqrLength() > 0.01f) TurnToward(*r.transform, flat, agent.m_rotationSpeed * dt);
}

void NavWorld::Step(float dt) {
  if (m_meshDirty) Rebuild();
  // With no time passing, m_moved is left alone, so moves made during a pause are picked up by the
  // next running step.
  if (!m_mesh || dt <= 0.f) return;
  m_clock += dt;
  // Only the agents someone else moved since the last step are read back.
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    PrefetchAgent(i + kPrefetchAhead);
    Record& r = m_records[i];
    if (!r.agent || !r.crowd) continue;
    if (m_moved.Contains(static_cast<int>(i))) FollowExternalMove(r);
    ScheduleAutomaticSearch(static_cast<int>(i));
  }
  m_moved.Clear();
  // Served before the crowds step, so a path found now is already followed in this frame.
  ServeSearches();
  for (auto& c : m_crowds) c->crowd->Step(dt);
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    PrefetchAgent(i + kPrefetchAhead);
    PrefetchAgentParent(i + kPrefetchAhead / 2);
    Record& r = m_records[i];
    if (r.agent && r.crowd) WriteBack(r, dt);
  }
  m_moved.Clear();  // our own writes
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->MarkTransformsChanged();
}

}  // namespace engine
