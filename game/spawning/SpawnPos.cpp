#include "game/spawning/SpawnPos.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/UnitSpawnZone.h"

namespace game {
namespace {

float MainPlaneHeight() {
  const engine::Transform* plane = SettingsLoader::GetSettings().Global.MainPlane.Get();
  return plane ? plane->Position().y : 0.f;
}

}  // namespace

engine::Vec3 SpawnPos::Get(const UnitSpawnZone& spawnZone) {
  const engine::Vec3 center = spawnZone.Center();
  const float y = MainPlaneHeight();
  switch (spawnZone.Shape()) {
    case UnitSpawnZone::SpawnShape::Rectangle: {
      const engine::Vec2 half = spawnZone.HalfXZSize();
      const float x = engine::Random::Range(center.x - half.x, center.x + half.x);
      const float z = engine::Random::Range(center.z - half.y, center.z + half.y);
      return {x, y, z};
    }
    case UnitSpawnZone::SpawnShape::Circle: {
      const engine::Vec2 offset = engine::Random::InsideUnitCircle() * spawnZone.Radius();
      return {center.x + offset.x, y, center.z + offset.y};
    }
  }
  return {0.f, y, 0.f};
}

}  // namespace game
