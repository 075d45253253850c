#include "engine/nav/internal/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::nav_internal {
namespace {

constexpr float kPlacementExtents[3] = {2.f, 4.f, 2.f};
constexpr float kMaxRangeInCells = 3.f;  // bounds a neighbour query to 7 x 7 cells
constexpr float kNeighbourSlack = 0.5f;  // of the radius: how far neighbours may close in between lists
constexpr float kOverlapResolve = 0.7f;  // of an overlap undone per push; all of it jitters
// Pushes part members to a little beyond touching, so the passes' remainder
// leaves them apart rather than grazing.
constexpr float kContactSkin = 1.15f;
// Anticipation looks this many seconds ahead and keeps this much more than
// touching distance.
constexpr float kAnticipationHorizon = 1.f;
constexpr float kAnticipationMargin = 1.2f;
constexpr float kAnticipationGain = 1.5f;  // of the desired speed at a dead-ahead hit
// How much an agent steers for a lower-priority neighbour; the lower one
// does the giving way.
constexpr float kLowerPrioritySteer = 0.1f;
constexpr float kHigherPrioritySteer = 2.f;
constexpr float kGiveWayClearance = 1.5f;  // of the two radii: how close a higher priority may come
constexpr float kGiveWayRate = 0.25f;      // share of the missing clearance made up per step

float PrioritySteerScale(float self, float other) {
  if (other > self) return kHigherPrioritySteer;
  if (other < self) return kLowerPrioritySteer;
  return 1.f;
}

// Share of a mutual overlap that `self` moves out of.
float OverlapShare(float self, float other) {
  if (other > self) return 1.f;
  if (other < self) return 0.f;
  return 0.5f;
}

// Equally near neighbours are told apart by index, not by where the grid
// happens to visit them first: in a formation many stand at the same
// distance, and a visiting order tied to the field's axes made an army
// facing one way keep other neighbours than its mirror image.
bool Nearer(float d, int id, float otherD, int otherId) { return d < otherD || (d == otherD && id < otherId); }

}  // namespace

Crowd::Crowd(const CrowdSettings& settings, dtNavMeshQuery& query, const dtQueryFilter& filter)
    : m_settings(settings),
      m_query(query),
      m_filter(filter),
      m_grid(settings.neighbourCell, std::max(settings.capacity, 1)) {
  m_settings.capacity = std::max(settings.capacity, 1);
  m_settings.cornerRefreshSteps = std::max(settings.cornerRefreshSteps, 1);
  m_settings.neighbourRefreshSteps = std::max(settings.neighbourRefreshSteps, 1);
  m_settings.avoidanceRefreshSteps = std::max(settings.avoidanceRefreshSteps, 1);
  m_settings.neighbourRangeFactor = std::max(settings.neighbourRangeFactor, 0.f);
  Resize(static_cast<std::size_t>(m_settings.capacity));
}

void Crowd::Resize(std::size_t capacity) {
  m_agents.resize(capacity);
  m_bodies.resize(capacity);
  m_neighbours.resize(capacity);
  m_corridors.resize(capacity);
  m_corridorPolys.resize(capacity * PathCorridor::kMaxPolys);
  for (std::size_t i = 0; i < capacity; ++i) m_corridors[i].UseStorage(&m_corridorPolys[i * PathCorridor::kMaxPolys]);
  m_free.reserve(capacity);
  m_grid.Reserve(static_cast<int>(capacity));
}

Crowd::~Crowd() = default;

// ---- Membership ------------------------------------------------------------

void Crowd::Grow() {
  const std::size_t capacity = m_agents.size() * 2;
  Log::Warning(fmt::format("Crowd is full; growing it to {} agents", capacity));
  Resize(capacity);
}

int Crowd::Add(Vec3 position, const CrowdAgentParams& params) {
  int index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    if (m_highWater == Capacity()) Grow();
    index = m_highWater++;
  }
  PathCorridor& corridor = m_corridors[static_cast<std::size_t>(index)];
  Agent& a = At(index);
  a = Agent{};
  a.active = true;
  a.params = params;
  m_neighbours[static_cast<std::size_t>(index)].count = 0;
  const float want[3] = {position.x, position.y, position.z};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusSucceed(m_query.findNearestPoly(want, kPlacementExtents, &m_filter, &ref, nearest)) && ref) {
    corridor.Reset(ref, nearest);
    a.onMesh = true;
  } else {
    corridor.Reset(0, want);
  }
  dtVcopy(a.pos, corridor.Position());
  ++m_count;
  return index;
}

void Crowd::Remove(int index) {
  Agent& a = At(index);
  if (!a.active) return;
  a.active = false;
  m_free.push_back(index);
  --m_count;
}

void Crowd::SetParams(int index, const CrowdAgentParams& params) { At(index).params = params; }

dtPolyRef Crowd::FirstPoly(int index) const { return m_corridors[static_cast<std::size_t>(index)].FirstPoly(); }

void Crowd::SetPath(int index, const dtPolyRef* path, int count, Vec3 end) {
  Agent& a = At(index);
  const float to[3] = {end.x, end.y, end.z};
  m_corridors[static_cast<std::size_t>(index)].SetPath(to, path, count);
  a.hasPath = true;
  a.refreshCorners = true;
}

void Crowd::ClearPath(int index) {
  Agent& a = At(index);
  PathCorridor& corridor = m_corridors[static_cast<std::size_t>(index)];
  corridor.Reset(corridor.FirstPoly(), a.pos);
  a.hasPath = false;
  a.ncorners = 0;
}

void Crowd::MoveTo(int index, Vec3 position) {
  Agent& a = At(index);
  if (!a.onMesh) return;
  const float target[3] = {position.x, a.pos[1], position.z};
  PathCorridor& corridor = m_corridors[static_cast<std::size_t>(index)];
  corridor.MoveStart(target, m_query, m_filter);
  dtVcopy(a.pos, corridor.Position());
  a.refreshCorners = true;
}

// ---- Stepping --------------------------------------------------------------

void Crowd::Step(float dt) {
  if (dt <= 0.f || m_count == 0) return;
  ++m_stepCount;
  if (m_settings.avoidance) PrepareBodies();
  for (int i = 0; i < m_highWater; ++i) {
    if (Moves(i)) MoveAgent(i, dt);
  }
  if (m_settings.avoidance) SeparateBodies();
  for (int i = 0; i < m_highWater; ++i) {
    if (Moves(i)) SlideOnSurface(i);
  }
}

// Snapshots what members read of each other, so every agent steers by where
// the others stood at the start of the step, and sorts them into the grid.
void Crowd::PrepareBodies() {
  m_grid.Clear();
  for (int i = 0; i < m_highWater; ++i) {
    const Agent& a = At(i);
    const bool live = Moves(i);
    m_bodies[static_cast<std::size_t>(i)] = {a.pos[0], a.pos[2],        a.vel[0],          a.vel[1], a.pos[0],
                                             a.pos[2], a.params.radius, a.params.priority, live};
    if (live) m_grid.Add(i, a.pos[0], a.pos[2]);
  }
  m_grid.Build();
}

void Crowd::MoveAgent(int index, float dt) {
  Agent& a = At(index);
  if (m_settings.avoidance) FindNeighbours(index);
  UpdateCorners(index, dt);
  Heading want = SteerAlongPath(a);
  if (m_settings.avoidance) {
    const auto refresh = static_cast<unsigned>(m_settings.avoidanceRefreshSteps);
    if ((m_stepCount + static_cast<unsigned>(index)) % refresh == 0) UpdateAvoidance(a, index, want);
    want = Avoid(a, want);
  }
  Integrate(a, want, dt);
  if (m_settings.avoidance) {
    m_bodies[static_cast<std::size_t>(index)].movedX = a.pos[0];
    m_bodies[static_cast<std::size_t>(index)].movedZ = a.pos[2];
  }
}

// Keeps the nearest kMaxNeighbours within range. Lists last a few steps:
// who is near changes slowly, and every use measures the distance afresh.
void Crowd::FindNeighbours(int index) {
  Neighbours& list = m_neighbours[static_cast<std::size_t>(index)];
  const auto refresh = static_cast<unsigned>(m_settings.neighbourRefreshSteps);
  if (list.count > 0 && (m_stepCount + static_cast<unsigned>(index)) % refresh != 0) return;
  const Agent& a = At(index);
  const float range = std::min(NeighbourRange(a), m_grid.CellSize() * kMaxRangeInCells);
  // In a throng the nearest few sit well inside the range: look about as far
  // as the last list reached first. Finding a full list there gives exactly
  // the nearest of the whole range; otherwise look again over all of it.
  const float guess = list.count == kMaxNeighbours ? list.reach + a.params.radius * kNeighbourSlack : range;
  if (guess >= range || CollectNeighbours(index, guess) < kMaxNeighbours) CollectNeighbours(index, range);
}

int Crowd::CollectNeighbours(int index, float range) {
  Neighbours& list = m_neighbours[static_cast<std::size_t>(index)];
  const Agent& a = At(index);
  const float rangeSqr = range * range;
  const float x = a.pos[0];
  const float z = a.pos[2];
  int n = 0;
  float dist[kMaxNeighbours];
  m_grid.ForEachNear(x, z, range, [&](const AgentGrid::Item& item) {
    const float dx = item.x - x;
    const float dz = item.z - z;
    const float d = dx * dx + dz * dz;
    if (item.id == index) return;
    if (n < kMaxNeighbours ? d >= rangeSqr : !Nearer(d, item.id, dist[n - 1], list.index[n - 1])) return;
    int at = n < kMaxNeighbours ? n++ : n - 1;
    while (at > 0 && Nearer(d, item.id, dist[at - 1], list.index[at - 1])) {
      dist[at] = dist[at - 1];
      list.index[at] = list.index[at - 1];
      --at;
    }
    dist[at] = d;
    list.index[at] = item.id;
  });
  list.count = n;
  list.reach = n > 0 ? std::sqrt(dist[n - 1]) : 0.f;
  return n;
}

void Crowd::UpdateCorners(int index, float dt) {
  Agent& a = At(index);
  if (!a.hasPath) {
    a.ncorners = 0;
    return;
  }
  // Near a corner the string-pulled path turns: follow it exactly there.
  if (a.ncorners > 0 && !(a.cornerFlags[0] & DT_STRAIGHTPATH_END)) {
    const float near =
        a.params.radius * 2.f + a.params.maxSpeed * dt * static_cast<float>(m_settings.cornerRefreshSteps);
    const float dx = a.corners[0] - a.pos[0];
    const float dz = a.corners[1] - a.pos[2];
    if (dx * dx + dz * dz < near * near) a.refreshCorners = true;
  }
  const bool due =
      (m_stepCount + static_cast<unsigned>(index)) % static_cast<unsigned>(m_settings.cornerRefreshSteps) == 0;
  if (!a.refreshCorners && !due) return;
  // One more slot than kept: the search needs one while it drops the start.
  float verts[(kSteerCorners + 1) * 3];
  unsigned char flags[kSteerCorners + 1];
  const int n = m_corridors[static_cast<std::size_t>(index)].FindCorners(verts, flags, kSteerCorners + 1, m_query);
  a.ncorners = static_cast<std::uint8_t>(std::min(n, kSteerCorners));
  for (int i = 0; i < a.ncorners; ++i) {
    a.corners[i * 2] = verts[i * 3];
    a.corners[i * 2 + 1] = verts[i * 3 + 2];
    a.cornerFlags[i] = flags[i];
  }
  a.refreshCorners = false;
}

// Heads for the first corner while turning early toward the second, and
// slows down over the last two radii before the end.
Crowd::Heading Crowd::SteerAlongPath(const Agent& a) {
  if (!a.hasPath || a.ncorners == 0) return {0.f, 0.f, 0.f};
  const float* p0 = a.corners;
  const float* p1 = &a.corners[(a.ncorners - 1) * 2];
  const float dir0x = p0[0] - a.pos[0];
  const float dir0z = p0[1] - a.pos[2];
  float dir1x = p1[0] - a.pos[0];
  float dir1z = p1[1] - a.pos[2];
  const float len0 = std::sqrt(dir0x * dir0x + dir0z * dir0z);
  const float len1 = std::sqrt(dir1x * dir1x + dir1z * dir1z);
  if (len1 > 0.001f) {
    dir1x /= len1;
    dir1z /= len1;
  }
  const float dx = dir0x - dir1x * len0 * 0.5f;
  const float dz = dir0z - dir1z * len0 * 0.5f;
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len < 1e-6f) return {0.f, 0.f, 0.f};
  const float slowDown = a.params.radius * 2.f;
  float toGoal = slowDown;
  if (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) toGoal = std::min(len1, slowDown);
  const float speed = a.params.maxSpeed;
  const float scale = speed * (toGoal / slowDown) / len;
  return {dx * scale, dz * scale, speed};
}

// Separation from every neighbour in range plus, when anticipating, a side
// step away from where a neighbour on a collision course will be. Head-on
// meetings pass on the right, so two agents always pick opposite sides.
void Crowd::UpdateAvoidance(Agent& a, int index, Heading want) const {
  a.avoid[0] = 0.f;
  a.avoid[1] = 0.f;
  const Neighbours& list = m_neighbours[static_cast<std::size_t>(index)];
  if (list.count == 0 || want.speed <= 0.f) return;
  const float rangeSqr = NeighbourRange(a) * NeighbourRange(a);
  const float invRangeSqr = 1.f / rangeSqr;
  float separationX = 0.f;
  float separationZ = 0.f;
  float sideX = 0.f;
  float sideZ = 0.f;
  int counted = 0;
  for (int n = 0; n < list.count; ++n) {
    const Body& b = m_bodies[static_cast<std::size_t>(list.index[n])];
    if (!b.live) continue;
    const float scale = PrioritySteerScale(a.params.priority, b.priority);
    const float dx = a.pos[0] - b.x;
    const float dz = a.pos[2] - b.z;
    const float distSqr = dx * dx + dz * dz;
    if (distSqr > 1e-5f && distSqr < rangeSqr) {
      const float w = m_settings.separationWeight * scale * (1.f - distSqr * invRangeSqr) / std::sqrt(distSqr);
      separationX += dx * w;
      separationZ += dz * w;
      ++counted;
    }
    if (!m_settings.anticipate) continue;
    // Closest approach of b to a if a walks as it wants and b keeps going;
    // most neighbours are rejected here without a division.
    const float vx = want.x - b.vx;
    const float vz = want.z - b.vz;
    const float vv = vx * vx + vz * vz;
    const float closing = -(dx * vx + dz * vz);  // time of closest approach * vv
    if (vv < 1e-4f || closing <= 0.f || closing > kAnticipationHorizon * vv) continue;
    const float reach = (a.params.radius + b.radius) * kAnticipationMargin;
    if (distSqr * vv - closing * closing >= reach * reach * vv) continue;  // passes wide
    const float t = closing / vv;
    float cx = -dx - vx * t;  // where b will be, from a
    float cz = -dz - vz * t;
    float miss = std::sqrt(cx * cx + cz * cz);
    if (miss < 1e-3f) {
      const float v = std::sqrt(vv);
      cx = -vz / v;  // to the left of the relative motion, so a steps right
      cz = vx / v;
      miss = 0.f;
    } else {
      cx /= miss;
      cz /= miss;
    }
    const float w = scale * (1.f - miss / reach) * (1.f - t / kAnticipationHorizon);
    sideX -= cx * w;
    sideZ -= cz * w;
  }
  const float separationShare = counted > 0 ? 1.f / static_cast<float>(counted) : 0.f;
  const float sideShare = want.speed * kAnticipationGain;
  a.avoid[0] = separationX * separationShare + sideX * sideShare;
  a.avoid[1] = separationZ * separationShare + sideZ * sideShare;
}

// The path's pull plus the steering away from neighbours, no faster than wanted.
Crowd::Heading Crowd::Avoid(const Agent& a, Heading want) {
  if (want.speed <= 0.f) return want;
  Heading steered{want.x + a.avoid[0], want.z + a.avoid[1], want.speed};
  const float speedSqr = steered.x * steered.x + steered.z * steered.z;
  if (speedSqr > want.speed * want.speed) {
    const float scale = want.speed / std::sqrt(speedSqr);
    steered.x *= scale;
    steered.z *= scale;
  }
  return steered;
}

// Turns the velocity toward the wanted one as fast as the acceleration
// allows, then moves.
void Crowd::Integrate(Agent& a, Heading want, float dt) {
  const float maxDelta = a.params.maxAcceleration * dt;
  float dvx = want.x - a.vel[0];
  float dvz = want.z - a.vel[1];
  const float ds = std::sqrt(dvx * dvx + dvz * dvz);
  if (ds > maxDelta) {
    dvx *= maxDelta / ds;
    dvz *= maxDelta / ds;
  }
  a.vel[0] += dvx;
  a.vel[1] += dvz;
  if (a.vel[0] * a.vel[0] + a.vel[1] * a.vel[1] > 1e-8f) {
    a.pos[0] += a.vel[0] * dt;
    a.pos[2] += a.vel[1] * dt;
  } else {
    a.vel[0] = 0.f;
    a.vel[1] = 0.f;
  }
}

// Every touching pair is pushed apart in place, and lower priorities also
// clear the way before they touch: each push sees the ones before it, which
// settles a throng in one pass where pushing everyone at once takes several.
// Works on the bodies; SlideOnSurface hands the result to the agents.
void Crowd::SeparateBodies() {
  for (int pass = 0; pass < std::max(m_settings.separationPasses, 1); ++pass) {
    for (int i = 0; i < m_highWater; ++i) {
      if (Moves(i)) PushApart(i);
    }
  }
}

// Undoes part of each overlap between `index` and its neighbours, split by
// priority: an equal pair both move, a lower one takes all of it and also
// keeps out of a higher one's way before they touch. The neighbours move at
// once; `index` sums its own share and moves at the end, so its contacts do
// not wait on each other.
void Crowd::PushApart(int index) {
  Body& a = m_bodies[static_cast<std::size_t>(index)];
  const Neighbours& list = m_neighbours[static_cast<std::size_t>(index)];
  const float ax = a.movedX;
  const float az = a.movedZ;
  const float radius = a.radius;
  const float priority = a.priority;
  float pushX = 0.f;
  float pushZ = 0.f;
  for (int n = 0; n < list.count; ++n) {
    const int other = list.index[n];
    Body& b = m_bodies[static_cast<std::size_t>(other)];
    float dx = ax - b.movedX;
    float dz = az - b.movedZ;
    const float distSqr = dx * dx + dz * dz;
    const float touch = radius + b.radius;
    const float reach = touch * kContactSkin;
    const bool yields = b.priority > priority;
    const float keepOff = yields ? touch * kGiveWayClearance : reach;
    if (distSqr >= keepOff * keepOff || !b.live) continue;
    float dist;
    if (distSqr < 1e-8f) {
      // On top of each other: part to either side of the walking direction.
      const Agent& self = At(index);
      const float sign = index > other ? -1.f : 1.f;
      dx = self.vel[1] * sign;
      dz = -self.vel[0] * sign;
      const float len = std::sqrt(dx * dx + dz * dz);
      if (len > 1e-4f) {
        dx /= len;
        dz /= len;
      } else {
        dx = sign;
        dz = 0.f;
      }
      dist = 1.f;  // makes (dx, dz) / dist the unit direction
    } else {
      dist = std::sqrt(distSqr);
    }
    const float overlap = distSqr < 1e-8f ? reach : std::max(reach - dist, 0.f);
    float amount = overlap * kOverlapResolve;
    if (yields) amount += (keepOff - (distSqr < 1e-8f ? 0.f : dist)) * kGiveWayRate;
    amount /= dist;
    const float share = OverlapShare(priority, b.priority);
    pushX += dx * amount * share;
    pushZ += dz * amount * share;
    b.movedX -= dx * amount * (1.f - share);
    b.movedZ -= dz * amount * (1.f - share);
  }
  a.movedX += pushX;
  a.movedZ += pushZ;
}

void Crowd::SlideOnSurface(int index) {
  Agent& a = At(index);
  if (m_settings.avoidance) {
    a.pos[0] = m_bodies[static_cast<std::size_t>(index)].movedX;
    a.pos[2] = m_bodies[static_cast<std::size_t>(index)].movedZ;
  }
  PathCorridor& corridor = m_corridors[static_cast<std::size_t>(index)];
  corridor.MoveStart(a.pos, m_query, m_filter);
  dtVcopy(a.pos, corridor.Position());
}

}  // namespace engine::nav_internal
