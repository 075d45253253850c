#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace game {

class IMoverComponent;
class Unit;

using EffectTemplate = std::shared_ptr<const engine::Template>;

// What the attacks share: where spawned projectiles and effects go, where a
// projectile aims at a unit, and the one way a hit reaches a unit's health.
class AttackSupport {
 public:
  // The scene's container of spawned projectiles and effects (TrashBin::RootBin).
  static engine::Transform& Bin();
  // An instance of `tmpl` under the bin at a world pose. Without a template a
  // bare object named `fallbackName` stands in, so a hit never depends on its art.
  static engine::GameObject& Spawn(const EffectTemplate& tmpl, const char* fallbackName, engine::Vec3 position,
                                   engine::Quat rotation);

  // Where projectiles fly to: the behaviour's shells point, else the unit's transform.
  static engine::Transform& ShellPoint(Unit& target);
  // The unit on a collider's object (the unit object carries its collider), or null.
  static Unit* UnitOf(const engine::Collider& collider);
  // The unit's mover: its behaviour's, else the first one under the unit object.
  static IMoverComponent* MoverOf(const Unit& unit);
  // The physics world, or null with a logged error naming `context`.
  static engine::PhysicsWorld* Physics(const engine::GameObject& context);

  // Through the HitLedger (landing at the frame's end) to UnitHealth, which ignores dead
  // victims; a unit without health takes nothing.
  static void Damage(Unit& victim, float amount, Unit* from);
  static void Heal(Unit& target, float amount);
  static bool IsAlive(const Unit& unit);
};

}  // namespace game
