/*
 * Keeps a placement verdict and shows it as the sprite's colour. The verdict comes from a capsule
 * test or directly from the caller, and both ways end in the same tinting step. Initialize must
 * supply the size before a test or before the ghost is made solid, since both use it.
 */
#include "game/spawning/ModelSpawnChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"

namespace game {

engine::LayerMask ModelSpawnChecker::DefaultLayer() {
  return engine::LayerBit(0) | engine::LayerBit(GlobalConstants::layer_Faction1);
}

void ModelSpawnChecker::Awake() {
  m_settings = SettingsLoader::GetSettings();
  Sprite();
}

void ModelSpawnChecker::Initialize(float radius, float height) {
  m_radius = radius;
  m_height = height;
}

bool ModelSpawnChecker::CheckSpawnPossibility(engine::LayerMask layerMask) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  const engine::Vec3 up = engine::Vec3::Up();
  const engine::Vec3 bottom = GetTransform().Position() + up * m_radius;
  // With feet at height 0, radius 0.5 and height 2 the sphere centres lie at 0.5 and 2.5, so the
  // tested shape reaches up to 3.
  const engine::Vec3 top = bottom + up * m_height;
  // A world without physics has nothing in the way.
  m_canSpawn = !physics || !physics->CheckCapsule(bottom, top, m_radius, layerMask);
  Tint();
  return m_canSpawn;
}

void ModelSpawnChecker::SetSpawnPossibility(bool value) {
  m_canSpawn = value;
  Tint();
}

void ModelSpawnChecker::Show() { GetGameObject().SetActive(true); }

void ModelSpawnChecker::Hide() { GetGameObject().SetActive(false); }

// The collider's centre is raised by half the height because the object's origin is at the feet.
// The component is removed last, as the steps before it use its size and sprite.
void ModelSpawnChecker::CreateCollider() {
  auto& collider = GetGameObject().AddComponent<engine::CapsuleCollider>(
      m_radius, m_height, engine::Vec3{0.f, m_height * 0.5f, 0.f});
  (void)collider;
  if (engine::SpriteRenderer* sprite = Sprite()) sprite->color = engine::Color::White();
  engine::GameObject::Destroy(*this);
}

engine::SpriteRenderer* ModelSpawnChecker::Sprite() {
  // Looked up on first need and then kept; a lookup that finds nothing is repeated next time.
  if (!m_spriteRenderer) m_spriteRenderer = GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  return m_spriteRenderer.Get();
}

void ModelSpawnChecker::Tint() {
  engine::SpriteRenderer* sprite = Sprite();
  if (!sprite) return;
  // Falls back to the loaded settings when tinting happens before Awake has stored them.
  const GameSettings& s = m_settings ? *m_settings : SettingsLoader::GetSettings();
  sprite->color = m_canSpawn ? s.Global.spawnVisualisationColor_canSpawn : s.Global.spawnVisualisationColor_cannotSpawn;
}

}  // namespace game
