/*
 * Fixes a zone's extents when it wakes, switches its marking, and answers whether a world x lies
 * within it.
 */
#include "game/spawning/UnitSpawnZone.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldDrawable.h"

namespace game {

engine::Vec3 UnitSpawnZone::Center() const { return GetTransform().Position(); }

void UnitSpawnZone::Awake() {
  if (autoSetFromScale) {
    // A scale of (4, 1, 2) with factor 1 gives half extents (2, 1); the scale is local, so a
    // scaled parent does not count.
    const engine::Vec3 scale = GetTransform().LocalScale();
    m_halfXZSize = {scale.x * autoScaleFactor * 0.5f, scale.z * autoScaleFactor * 0.5f};
  } else {
    m_halfXZSize = halfXZLengthInUnit;
  }
  FindOwnRenderer();
  SetRendererActive(false);
}

void UnitSpawnZone::FindOwnRenderer() {
  std::vector<engine::WorldDrawable*> drawables;
  GetGameObject().GetComponents<engine::WorldDrawable>(drawables);
  for (engine::WorldDrawable* drawable : drawables) {
    // WorldDrawable is not itself a Component here, so the cast crosses over to the component
    // side, and the first drawable that has one is kept.
    if (auto* component = dynamic_cast<engine::Component*>(drawable)) {
      m_rend = component;
      return;
    }
  }
}

void UnitSpawnZone::SetRendererActive(bool value) {
  if (engine::Transform* marking = spriteRend.Get()) marking->GetGameObject().SetActive(value);
  if (engine::Component* rend = m_rend.Get()) rend->SetEnabled(value);
}

bool UnitSpawnZone::IsPointXMatch(float x) const {
  const float offset = std::fabs(x - Center().x);
  switch (shape) {
    case SpawnShape::Rectangle:
      return offset <= m_halfXZSize.x;
    case SpawnShape::Circle:
      return offset <= radiusInUnit;
  }
  return false;
}

}  // namespace game
