#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
}

namespace game {

class Unit;

// The damage of a blast, added to its effect object: damageDelay seconds after
// Initialize every enemy collider within `radius` of the blast takes `damage`,
// credited to whoCreated (even if it died meanwhile). fxDestroyDelay seconds
// after the blast the dealer and its blast object are gone.
class AOEDamageDealer : public engine::Component {
 public:
  engine::Ref<Unit> whoCreated;
  engine::LayerMask enemyLayer = 0;  // the creator faction's enemies
  float radius = 0.f;
  float damage = 0.f;
  float damageDelay = 0.f;
  float fxDestroyDelay = 0.f;

  // Takes the damage of the creator's attack.
  void Initialize(Unit& creator, float blastRadius, float delay, float destroyDelay);
  void Initialize(Unit& creator, float blastRadius, float delay, float destroyDelay, float blastDamage);

  bool HasBlasted() const { return m_blasted; }

 private:
  engine::Routine Blast();
  void DamageEnemiesAround();

  // Lists of colliders kept between blasts, so a blast allocates nothing.
  static std::vector<std::vector<engine::Collider*>>& SpareLists();

  bool m_blasted = false;
};

}  // namespace game
