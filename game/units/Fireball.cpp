/*
 * Homes in on a moving point. Init() supplies target, speed and damage; Update() steps the object
 * until it reaches the point, then Arrive() deals the hit and Vanish() destroys it.
 */
#include "game/units/Fireball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/units/AttackSupport.h"
#include "game/units/Unit.h"

namespace game {

void Fireball::Init(Unit& target, float flySpeedInSec, float damageValue, Unit* attacker) {
  enemyUnit = target;
  enemyTransform = AttackSupport::ShellPoint(target);
  moveSpeed = flySpeedInSec;
  damage = damageValue;
  caster = attacker;
}

void Fireball::Update() {
  if (GetGameObject().IsDestroyed()) return;
  const engine::Transform* target = enemyTransform.Get();
  if (!target || !tr) {
    Vanish();
    return;
  }
  const engine::Vec3 point = target->Position();
  const engine::Vec3 position = engine::Vec3::MoveTowards(tr->Position(), point, moveSpeed * engine::Time::DeltaTime());
  tr->SetPosition(position);
  // Relies on MoveTowards landing exactly on the point once the step covers the rest: at 8 units
  // per second a 1/60 s frame covers about 0.13.
  if (position == point) {
    Arrive();
    return;
  }
  tr->LookAt(point);
}

void Fireball::Arrive() {
  if (Unit* victim = enemyUnit.Get()) AttackSupport::Damage(*victim, damage, caster.Get());
  Vanish();
}

void Fireball::Vanish() { engine::GameObject::Destroy(GetGameObject()); }

}  // namespace game
