/*
 * Answers overlap, ray and box sweep questions about world shapes. ShapesOverlap, RayHits and the
 * other public tests pick a routine by shape kind. Spheres, capsule pairs, box pairs and rays are
 * solved with direct formulas, mostly by reducing a round shape to a point or segment plus a
 * radius. Capsule against box and the moving part of a box sweep go to Bullet through BulletShape.
 * The functions share no state, and a ShapeHit is filled in only when the result is true.
 */
#include "engine/physics/internal/ShapeTests.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::physics_internal {
namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// A capsule is its vertical segment grown by the radius, so these two ends and the radius describe
// it fully. With halfSegment 0 they coincide.
Vec3 SegmentBottom(const WorldShape& s) { return s.center - Vec3::Up() * s.halfSegment; }
Vec3 SegmentTop(const WorldShape& s) { return s.center + Vec3::Up() * s.halfSegment; }

// Bullet shapes built on the stack for one test. Bullet keeps a collision
// margin inside boxes, so their outer size stays exact. All three are built
// (they are cheap) and the kind picks one.
class BulletShape {
 public:
  // Only the member that matches the kind gets real sizes; the others get a harmless size of 1.
  // Bullet's capsule height leaves out the caps, so it is twice halfSegment.
  explicit BulletShape(const WorldShape& s)
      : m_kind(s.kind),
        m_sphere(s.kind == ShapeKind::Sphere ? s.radius : 1.f),
        m_capsule(s.kind == ShapeKind::Capsule ? s.radius : 1.f,
                  s.kind == ShapeKind::Capsule ? 2.f * s.halfSegment : 1.f),
        m_box(s.kind == ShapeKind::Box ? ToBt(s.halfExtents) : btVector3(1, 1, 1)) {
    const Quat r = s.kind == ShapeKind::Box ? s.rotation : Quat{};
    m_transform = btTransform(ToBt(r), ToBt(s.center));
  }
  // A capsule between two free points, which may lean, unlike one from a WorldShape. Bullet's
  // capsule runs along y, so the transform turns y onto the p0 to p1 axis; for a length near zero
  // there is no direction to divide out and it stays unturned.
  BulletShape(Vec3 p0, Vec3 p1, float radius)
      : m_kind(ShapeKind::Capsule), m_sphere(1.f), m_capsule(radius, (p1 - p0).Length()), m_box(btVector3(1, 1, 1)) {
    const Vec3 axis = p1 - p0;
    const float length = axis.Length();
    const btQuaternion turn =
        length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), ToBt(axis / length)) : btQuaternion::getIdentity();
    m_transform = btTransform(turn, ToBt((p0 + p1) * 0.5f));
  }
  // The reference points into this object, so the BulletShape must outlive whatever uses it.
  const btConvexShape& Shape() const {
    switch (m_kind) {
      case ShapeKind::Sphere:
        return m_sphere;
      case ShapeKind::Capsule:
        return m_capsule;
      case ShapeKind::Box:
        break;
    }
    return m_box;
  }
  const btTransform& Transform() const { return m_transform; }

 private:
  ShapeKind m_kind;
  btSphereShape m_sphere;
  btCapsuleShape m_capsule;
  btBoxShape m_box;
  btTransform m_transform;
};

// Bullet reports the gap between the shapes, negative when they penetrate. The small tolerance
// lets shapes that just touch count as overlapping.
bool ConvexOverlap(const BulletShape& a, const BulletShape& b) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a.Shape(), &b.Shape(), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = a.Transform();
  input.m_transformB = b.Transform();
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  return out.m_hasResult && out.m_distance <= 1e-5f;
}

// Clamps the point in the box's own axes and turns it back. A point inside is returned as it was,
// up to rounding, so its distance is about 0 and it passes the overlap tests.
Vec3 ClosestPointInBox(Vec3 p, Vec3 center, Vec3 half, Quat rotation) {
  Vec3 local = rotation.Inverse() * (p - center);
  local = {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
           std::clamp(local.z, -half.z, half.z)};
  return center + rotation * local;
}

// Entering distance of a ray into a ball, if it enters within reach.
std::optional<float> RayBall(Vec3 origin, Vec3 dir, Vec3 center, float radius) {
  // Solves for the distance at which the ray is radius away from the centre, taking dir as unit
  // length. From 5 units away, aimed at the centre of a ball of radius 1: b = -5, c = 24, disc =
  // 1, t = 4.
  const Vec3 m = origin - center;
  const float b = Vec3::Dot(m, dir);
  const float c = Vec3::Dot(m, m) - radius * radius;
  // Outside the ball and heading away from it.
  if (c > 0.f && b > 0.f) return std::nullopt;
  const float disc = b * b - c;
  if (disc < 0.f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  // The nearer root lies behind the origin when the ray starts inside, so that gives no hit.
  if (t < 0.f) return std::nullopt;
  return t;
}

bool RaySphere(Vec3 o, Vec3 d, float maxDistance, const WorldShape& s, ShapeHit& hit) {
  const auto t = RayBall(o, d, s.center, s.radius);
  if (!t || *t > maxDistance) return false;
  hit.distance = *t;
  hit.point = o + d * *t;
  hit.normal = (hit.point - s.center).Normalized();
  return true;
}

bool RayCapsule(Vec3 o, Vec3 d, float maxDistance, const WorldShape& s, ShapeHit& hit) {
  const Vec3 a = SegmentBottom(s);
  const Vec3 b = SegmentTop(s);
  // Without this, a ray starting inside could report an end ball as entered from within: from the
  // centre straight up, with halfSegment 2 and radius 0.5, it would hit the top ball at 1.5.
  if (SqrDistancePointSegment(o, a, b) < s.radius * s.radius) return false;  // starts inside
  float best = std::numeric_limits<float>::infinity();
  Vec3 axisPoint{};
  // The side is a circle seen from above, so only x and z count. A vertical ray has no such motion
  // and can meet only the end balls.
  const float qa = d.x * d.x + d.z * d.z;
  if (qa > 1e-12f) {
    const float mx = o.x - s.center.x;
    const float mz = o.z - s.center.z;
    const float qb = mx * d.x + mz * d.z;
    const float qc = mx * mx + mz * mz - s.radius * s.radius;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float y = o.y + d.y * t;
      // Above or below the segment the side isn't part of the capsule; the end balls cover that
      // range.
      if (t >= 0.f && y >= a.y && y <= b.y) {
        best = t;
        axisPoint = {s.center.x, y, s.center.z};
      }
    }
  }
  for (Vec3 end : {a, b}) {
    if (auto t = RayBall(o, d, end, s.radius); t && *t < best) {
      best = *t;
      axisPoint = end;
    }
  }
  if (best > maxDistance) return false;
  hit.distance = best;
  hit.point = o + d * best;
  // axisPoint is the point of the segment level with a side hit, or the centre of the end ball, so
  // the normal points straight out of the surface.
  hit.normal = (hit.point - axisPoint).Normalized();
  return true;
}

// Works in the box's own space, where each pair of faces bounds a slab. The ray is in the box
// while it is in all three slabs, from the latest entry to the earliest exit. Rotation keeps
// lengths, so distances found here hold in the world too.
bool RayBox(Vec3 o, Vec3 d, float maxDistance, const WorldShape& s, ShapeHit& hit) {
  const Quat inv = s.rotation.Inverse();
  const Vec3 lo = inv * (o - s.center);
  const Vec3 ld = inv * d;
  const float origin[3] = {lo.x, lo.y, lo.z};
  const float dir[3] = {ld.x, ld.y, ld.z};
  const float half[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces: the ray is between them for its whole length or not at all, and
    // dividing by dir would be meaningless.
    if (std::fabs(dir[i]) < 1e-12f) {
      if (std::fabs(origin[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - origin[i]) / dir[i];
    float t2 = (half[i] - origin[i]) / dir[i];
    float sign = -1.f;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.f;
    }
    // The last slab entered is the face that is hit. For half size 1, a ray from x = -5 along +x
    // gives t1 = 4, t2 = 6 and normal -x.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (enterAxis < 0 || tEnter < 0.f || tEnter > maxDistance) return false;  // inside, or out of reach
  Vec3 localNormal{};
  (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
  hit.distance = tEnter;
  hit.point = o + d * tEnter;
  hit.normal = s.rotation * localNormal;
  return true;
}

}  // namespace

float SqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = ab.SqrLength();
  // A segment with no length counts as the point a.
  float t = len2 > 1e-12f ? Vec3::Dot(p - a, ab) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return Vec3::SqrDistance(p, a + ab * t);
}

// Finds the closest points p1 + d1 * s and p2 + d2 * t with both parameters held in 0..1. Segments
// that have shrunk to a point are handled apart, since the general case divides by both squared
// lengths.
float SqrDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = d1.SqrLength();
  const float e = d2.SqrLength();
  const float f = Vec3::Dot(d2, r);
  constexpr float kEps = 1e-12f;
  float s = 0.f;
  float t = 0.f;
  if (a <= kEps && e <= kEps) return r.SqrLength();
  if (a <= kEps) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = Vec3::Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = Vec3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments the denominator vanishes; s starts at 0 and the steps below find the
      // matching t.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment to one of its ends, so s has to be found
      // again for that end.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  return Vec3::SqrDistance(p1 + d1 * s, p2 + d2 * t);
}

bool SphereOverlaps(Vec3 center, float radius, const WorldShape& shape) {
  // Growing one shape by the other's radius leaves a distance from a point to a point or segment.
  // Squared values are compared, which avoids a square root.
  const float reach = radius + shape.radius;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return Vec3::SqrDistance(center, shape.center) <= reach * reach;
    case ShapeKind::Capsule:
      return SqrDistancePointSegment(center, SegmentBottom(shape), SegmentTop(shape)) <= reach * reach;
    case ShapeKind::Box:
      return Vec3::SqrDistance(center, ClosestPointInBox(center, shape.center, shape.halfExtents, shape.rotation)) <=
             radius * radius;
  }
  return false;
}

bool CapsuleOverlaps(Vec3 p0, Vec3 p1, float radius, const WorldShape& shape) {
  const float reach = radius + shape.radius;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return SqrDistancePointSegment(shape.center, p0, p1) <= reach * reach;
    case ShapeKind::Capsule:
      return SqrDistanceSegmentSegment(p0, p1, SegmentBottom(shape), SegmentTop(shape)) <= reach * reach;
    case ShapeKind::Box:
      // A capsule with almost no length is a sphere, which has a cheaper direct test.
      if (Vec3::SqrDistance(p0, p1) < 1e-12f) return SphereOverlaps(p0, radius, shape);
      return ConvexOverlap(BulletShape(p0, p1, radius), BulletShape(shape));
  }
  return false;
}

namespace {

// Separating axes of two boxes (their 3 + 3 face normals and the 9 edge
// crossings): exact and far cheaper than the general convex test, which needs
// a penetration depth it then throws away when boxes rest inside each other.
bool BoxesOverlap(Vec3 ca, Vec3 ha, Quat ra, Vec3 cb, Vec3 hb, Quat rb) {
  const Vec3 a[3] = {ra * Vec3{1.f, 0.f, 0.f}, ra * Vec3{0.f, 1.f, 0.f}, ra * Vec3{0.f, 0.f, 1.f}};
  const Vec3 b[3] = {rb * Vec3{1.f, 0.f, 0.f}, rb * Vec3{0.f, 1.f, 0.f}, rb * Vec3{0.f, 0.f, 1.f}};
  const float ea[3] = {ha.x, ha.y, ha.z};
  const float eb[3] = {hb.x, hb.y, hb.z};
  // Two convex boxes are apart exactly when some candidate axis shows a gap between their
  // projections.
  const Vec3 d = cb - ca;
  constexpr float kSlack = 1e-5f;  // touching counts, as in the other tests
  auto separatedAlong = [&](Vec3 axis) {
    const float length = axis.Length();
    if (length < 1e-6f) return false;  // parallel edges: the face axes decide
    // Unit length makes the projections real distances, so kSlack means the same on each axis.
    axis = axis / length;
    float ra2 = 0.f, rb2 = 0.f;
    for (int i = 0; i < 3; ++i) {
      ra2 += ea[i] * std::fabs(Vec3::Dot(a[i], axis));
      rb2 += eb[i] * std::fabs(Vec3::Dot(b[i], axis));
    }
    // With half sizes of 1 along the axis and centres 2 apart, 2 is not above 2 + kSlack, so the
    // boxes touch and count as overlapping.
    return std::fabs(Vec3::Dot(d, axis)) > ra2 + rb2 + kSlack;
  };
  // The face axes go first: they are ready to use, and a gap found here saves the nine cross
  // products.
  for (int i = 0; i < 3; ++i) {
    if (separatedAlong(a[i]) || separatedAlong(b[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separatedAlong(Vec3::Cross(a[i], b[j]))) return false;
    }
  }
  return true;
}

}  // namespace

bool BoxOverlaps(Vec3 center, Vec3 halfExtents, Quat rotation, const WorldShape& shape) {
  if (shape.kind == ShapeKind::Box) {
    return BoxesOverlap(center, halfExtents, rotation, shape.center, shape.halfExtents, shape.rotation);
  }
  if (shape.kind == ShapeKind::Sphere) {
    return Vec3::SqrDistance(shape.center, ClosestPointInBox(shape.center, center, halfExtents, rotation)) <=
           shape.radius * shape.radius;
  }
  // Only capsules get this far.
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = center;
  box.rotation = rotation;
  box.halfExtents = halfExtents;
  return ConvexOverlap(BulletShape(box), BulletShape(shape));
}

// Switches on a's kind, and the function called switches on b's, which covers every pairing.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  switch (a.kind) {
    case ShapeKind::Sphere:
      return SphereOverlaps(a.center, a.radius, b);
    case ShapeKind::Capsule:
      return CapsuleOverlaps(SegmentBottom(a), SegmentTop(a), a.radius, b);
    case ShapeKind::Box:
      return BoxOverlaps(a.center, a.halfExtents, a.rotation, b);
  }
  return false;
}

// direction must have unit length, as the sphere and capsule formulas rely on it. A ray that
// starts inside a shape reports no hit.
bool RayHits(Vec3 origin, Vec3 direction, float maxDistance, const WorldShape& shape, ShapeHit& hit) {
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return RaySphere(origin, direction, maxDistance, shape, hit);
    case ShapeKind::Capsule:
      return RayCapsule(origin, direction, maxDistance, shape, hit);
    case ShapeKind::Box:
      return RayBox(origin, direction, maxDistance, shape, hit);
  }
  return false;
}

bool BoxSweepHits(Vec3 center, Vec3 halfExtents, Quat rotation, Vec3 direction, float maxDistance,
                  const WorldShape& shape, ShapeHit& hit) {
  // Unlike a ray, a sweep that starts in overlap is a hit at distance 0. No contact is worked out
  // for it, so the box centre and the reversed direction stand in for point and normal.
  if (BoxOverlaps(center, halfExtents, rotation, shape)) {
    hit.distance = 0.f;
    hit.point = center;
    hit.normal = -direction;
    return true;
  }
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = center;
  box.rotation = rotation;
  box.halfExtents = halfExtents;
  const BulletShape cast(box);
  const BulletShape target(shape);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btContinuousConvexCollision caster(&cast.Shape(), &target.Shape(), &simplex, &epa);
  btConvexCast::CastResult result;
  result.m_fraction = 1.f;
  btTransform to = cast.Transform();
  to.setOrigin(ToBt(center + direction * maxDistance));
  // The target has the same start and end transform, so only the cast box moves.
  if (!caster.calcTimeOfImpact(cast.Transform(), to, target.Transform(), target.Transform(), result)) return false;
  if (result.m_fraction > 1.f) return false;
  Vec3 normal = FromBt(result.m_normal).Normalized();
  // Makes the normal face against the sweep whichever way it was reported.
  if (Vec3::Dot(normal, direction) > 0.f) normal = -normal;
  // The fraction is a share of the whole path: 0.25 of a maxDistance of 10 gives 2.5.
  hit.distance = result.m_fraction * maxDistance;
  hit.point = FromBt(result.m_hitPoint);
  hit.normal = normal;
  return true;
}

}  // namespace engine::physics_internal
