#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/effects/BaseSpell.h"

namespace engine {
class Collider;
}

namespace game {

class Unit;

// A timed blast around the spell unit: on Activate the explosion effect is
// left where it stands in the world and shown, and `damageDelay` seconds later
// every enemy of the spell unit's faction within `range` takes `damage`,
// credited to the spell unit.
class FireExplosionSpell : public BaseSpell {
 public:
  float damage = 0.f;
  float range = 0.f;
  float damageDelay = 0.1f;
  engine::Ref<engine::GameObject> expFX;  // a child of the spell until cast, then in the FX bin

  void Activate() override;
  bool HasDamaged() const { return m_damaged; }

 private:
  Unit* SpellUnit() const;
  void ShowExplosion();
  engine::Routine DamageLater();
  void DamageEnemiesAround();

  bool m_damaged = false;
};

}  // namespace game
