#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GameSettings;

// The ghost of a unit under the finger: a still copy of the unit's figure that
// tests an upright capsule of the unit's size against the physics world and
// tints its sprite with the settings' can-spawn or cannot-spawn colour. Any
// placement screen may use it (the formation field, drag-to-summon).
//
// The tested capsule runs from Radius to Radius + Height above the feet (sphere
// centres), one diameter taller than the unit, so a ghost touching a placed
// unit's head still counts as blocked.
class ModelSpawnChecker : public engine::Component {
 public:
  // Layers the parameterless check tests: the default layer and layer 30,
  // where placed menu units stand.
  static engine::LayerMask DefaultLayer();

  void Initialize(float radius, float height);
  // Tests the capsule against `layerMask` (triggers as the physics world's
  // global setting says), stores the verdict and tints.
  bool CheckSpawnPossibility(engine::LayerMask layerMask);
  bool CheckSpawnPossibility() { return CheckSpawnPossibility(DefaultLayer()); }
  // Verdict and tint without a test.
  void SetSpawnPossibility(bool value);
  void Show();
  void Hide();
  // Makes this object a solid placed unit: a capsule collider of the unit's
  // size, the sprite back to plain white, and this component removed.
  void CreateCollider();

  bool CanSpawn() const { return m_canSpawn; }
  float Radius() const { return m_radius; }
  float Height() const { return m_height; }

  void Awake() override;

 private:
  engine::SpriteRenderer* Sprite();
  void Tint();

  engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
  engine::Ref<GameSettings> m_settings;
  bool m_canSpawn = false;
  float m_radius = 0.f;
  float m_height = 0.f;
};

}  // namespace game
