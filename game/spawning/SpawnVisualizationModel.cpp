/*
 * Shows whether a card's unit could stand where its preview is, by tinting the preview's sprites.
 * Initialize collects the sprites, the settings and the obstacle layers, and has to run before the
 * first check. Showing the model tests the spot at once, and later checks recolour it only when
 * the verdict changes.
 */
#include "game/spawning/SpawnVisualizationModel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsLoader.h"

namespace game {

void SpawnVisualizationModel::Initialize(UnitCardPtr card) {
  unitCard = std::move(card);
  std::vector<engine::SpriteRenderer*> found;
  GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(found, true);
  // Sprites added to the model after this point are not tinted.
  renderers.assign(found.begin(), found.end());
  tr = GetTransform();
  settings = SettingsLoader::GetSettings();
  whatIsObstacle = settings->Global.whatIsObstacleWhenSpawnUnit;
}

void SpawnVisualizationModel::Show() {
  GetGameObject().SetActive(true);
  CheckAndAutoSetSpawnPossibility();
}

void SpawnVisualizationModel::Hide() { GetGameObject().SetActive(false); }

void SpawnVisualizationModel::CheckAndAutoSetSpawnPossibility() {
  const bool available = IsAvailiableForSpawn();
  // An unchanged verdict leaves the colours alone, which spares a pass over the sprites.
  if (available != isSpawnPossible) SetSpawnPossibility(available);
}

void SpawnVisualizationModel::SetSpawnPossibility(bool state) {
  const GameSettings& s = settings ? *settings : SettingsLoader::GetSettings();
  SetRendMatColor(state ? s.Global.spawnVisualisationColor_canSpawn : s.Global.spawnVisualisationColor_cannotSpawn);
  isSpawnPossible = state;
}

bool SpawnVisualizationModel::IsAvailiableForSpawn() {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!physics) return true;  // nothing can stand in the way of a world without physics
  const engine::Transform& t = tr ? *tr : GetTransform();
  const engine::Vec3 up = engine::Vec3::Up();
  const engine::Vec3 p0 = t.Position() + up * (colliderSize.Radius + addDist);
  // Subtracting both radii makes the capsule exactly as tall as the unit: radius 0.5, height 2 and
  // a lift of 0.1 put the sphere centres at 0.6 and 1.6, covering 0.1 to 2.1.
  const engine::Vec3 p1 = p0 + up * (colliderSize.Height - 2.f * colliderSize.Radius);
  // Trigger colliders on the obstacle layers block the spot as well.
  return !physics->CheckCapsule(p0, p1, colliderSize.Radius, whatIsObstacle, engine::TriggerQuery::Collide);
}

void SpawnVisualizationModel::SetRendMatColor(engine::Color color) {
  for (const auto& r : renderers) {
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->color = color;
  }
}

}  // namespace game
