/*
 * Picks a point as a random offset from the zone's centre, mirrored for zones facing negative z,
 * and sets its height from the main plane. The overload without a stream runs the same code on the
 * shared generator's state.
 */
#include "game/spawning/SpawnPos.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/UnitSpawnZone.h"

namespace game {
namespace {

float MainPlaneHeight() {
  const engine::Transform* plane = SettingsLoader::GetSettings().Global.MainPlane.Get();
  // Without a main plane the points lie at height 0.
  return plane ? plane->Position().y : 0.f;
}

}  // namespace

engine::Vec3 SpawnPos::Get(const UnitSpawnZone& spawnZone, engine::RandomStream& random) {
  const engine::Vec3 center = spawnZone.Center();
  const float y = MainPlaneHeight();
  // Zones lie along the axes; one turned half round (the far side's) turns its
  // offset too, so the same draws give both sides half-turned points.
  const float turn = spawnZone.GetTransform().Forward().z < 0.f ? -1.f : 1.f;
  switch (spawnZone.Shape()) {
    case UnitSpawnZone::SpawnShape::Rectangle: {
      const engine::Vec2 half = spawnZone.HalfXZSize();
      const float x = random.Range(-half.x, half.x);
      const float z = random.Range(-half.y, half.y);
      // For a centre at x 10, z 20 and an offset of 2, -1, a zone facing forward gives 12, 19 and
      // a turned one 8, 21.
      return {center.x + turn * x, y, center.z + turn * z};
    }
    case UnitSpawnZone::SpawnShape::Circle: {
      const engine::Vec2 offset = random.InsideUnitCircle() * spawnZone.Radius();
      return {center.x + turn * offset.x, y, center.z + turn * offset.y};
    }
  }
  return {0.f, y, 0.f};
}

engine::Vec3 SpawnPos::Get(const UnitSpawnZone& spawnZone) {
  engine::RandomStream shared;
  shared.SetState(engine::Random::GetState());
  const engine::Vec3 point = Get(spawnZone, shared);
  // The draws advanced only the local copy; without writing its state back, the next call would
  // return the same offset.
  engine::Random::SetState(shared.GetState());
  return point;
}

}  // namespace game
