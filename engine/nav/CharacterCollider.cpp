/*
 * Moves an object by asking the NavWorld where a displacement ends and writing that to its
 * transform; without a NavWorld the full displacement is applied.
 */
#include "engine/nav/CharacterCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"

namespace engine {

Vec3 CharacterCollider::Move(Vec3 displacement) {
  Transform& t = GetTransform();
  const Vec3 from = t.Position();
  const NavWorld* nav = NavWorld::Find();
  const Vec3 to = nav ? nav->MoveAlongSurface(from, displacement) : from + displacement;
  t.SetPosition(to);
  return to - from;
}

Vec3 CharacterCollider::SimpleMove(Vec3 velocity) {
  return Move(Vec3{velocity.x, 0.f, velocity.z} * Time::DeltaTime());
}

}  // namespace engine
