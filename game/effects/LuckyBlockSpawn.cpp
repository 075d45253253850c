/*
 * Places lucky blocks from three triggers: the starting batch, the timed loop and an event
 * channel. Each goes through Spawn, which draws random points until a downward box cast finds one
 * clear. Start must run for the first two, while DropOn adds the third separately.
 */
#include "game/effects/LuckyBlockSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/effects/LuckyBehaviour.h"

namespace game {

void LuckyBlockSpawn::Start() {
  if (const engine::BoxCollider* start = spawnAreaStart.Get()) {
    for (int i = 0; i < startSpawnAmount; ++i) Spawn(*start);
  }
  StartRoutine(DropLoop());
}

engine::Routine LuckyBlockSpawn::DropLoop() {
  // With the defaults of 60 and 30, drops are tried 60, 90 and 120 seconds after the start, and so
  // on.
  for (float interval = firstInterval;; interval = loopInterval) {
    co_await engine::Wait{interval};
    // The area is looked up again after each wait because it may have gone meanwhile; a missing
    // area skips this drop and keeps the loop going.
    if (const engine::BoxCollider* area = spawnArea.Get()) Spawn(*area);
  }
}

void LuckyBlockSpawn::DropOn(VoidListener& listener) {
  m_eventDrop = listener.EventResponse().Connect([this](const Void&) {
    if (const engine::BoxCollider* area = spawnArea.Get()) Spawn(*area);
  });
}

engine::Vec3 LuckyBlockSpawn::GetPos(const engine::BoxCollider& box) const {
  const engine::Vec3 size = box.Size();
  // For example, position x 20, centre x 1 and size x 10 give points from x 16 to 26.
  const engine::Vec3 offset{engine::Random::Range(-0.5f, 0.5f) * size.x, engine::Random::Range(-0.5f, 0.5f) * size.y,
                            engine::Random::Range(-0.5f, 0.5f) * size.z};
  return GetTransform().Position() + box.Center() + offset;
}

bool LuckyBlockSpawn::IsFree(engine::Vec3 point) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  // Without a physics world nothing can block a drop, so the point counts as free.
  if (!world) return true;
  engine::RaycastHit hit;
  return !world->BoxCast(point, castBoxHalfSize, {0.f, -1.f, 0.f}, hit, rayLenght, engine::Quat::Identity(),
                         whereCantPlaceLuckyBlock);
}

engine::GameObject* LuckyBlockSpawn::Spawn(const engine::BoxCollider& boxCol) {
  if (!luckyBlock) return nullptr;
  for (int attempt = 0; attempt < tryPlaceIterationCount; ++attempt) {
    const engine::Vec3 point = GetPos(boxCol);
    // A blocked point uses up one attempt.
    if (!IsFree(point)) continue;
    engine::GameObject& block = engine::GameObject::Instantiate(*luckyBlock, point, engine::Quat::Identity(), nullptr);
    if (LuckyBehaviour* behaviour = block.GetComponentInChildren<LuckyBehaviour>()) behaviour->spawner = *this;
    // Counts placed blocks only, not failed drops.
    ++m_dropped;
    return &block;
  }
  return nullptr;
}

}  // namespace game
