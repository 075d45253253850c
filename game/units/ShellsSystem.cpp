/*
 * Flies arrows along a fixed arc in a fixed time, and shells that chase a moving point at a given
 * speed, each in its own routine. Both kinds deal their damage on landing, then wait and destroy
 * the projectile. The routines hold references and check them after each wait, because target,
 * shooter or projectile may vanish in flight. The counter of flights covers the time in the air,
 * not the wait after landing.
 */
#include "game/units/ShellsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/units/AttackSupport.h"
#include "game/units/ExplodingMissle.h"
#include "game/units/ParticleEffect.h"
#include "game/units/Unit.h"

namespace game {

ShellsSystem& ShellsSystem::GetOrCreate() {
  if (ShellsSystem* existing = Instance()) return *existing;
  engine::GameObject& host = engine::GameObject::Create(goName);
  ShellsSystem& system = host.AddComponent<ShellsSystem>();
  SetInstance(&system);
  return system;
}

engine::Vec3 ShellsSystem::Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t) {
  engine::Vec3 point = engine::Vec3::Lerp(start, end, t);
  // The added term is zero at both ends and equals `height` at t = 0.5: from y 1 to y 3 with
  // height 0.8, the middle is at 2.8.
  point.y += 4.f * height * t * (1.f - t);
  return point;
}

void ShellsSystem::ShootArrow(engine::Vec3 start, Unit& targetUnit, engine::GameObject& arrow, float damage,
                              Unit* fromUnit) {
  // The aim is taken once: an arrow lands where its target stood at the launch.
  const engine::Vec3 aim = AttackSupport::ShellPoint(targetUnit).Position();
  StartRoutine(ArrowFlight(start, aim, targetUnit, arrow, damage, fromUnit));
}

void ShellsSystem::LineShoot(engine::Vec3 start, Unit& targetUnit, engine::GameObject& shell, float damage,
                             Unit* fromUnit, float shellSpeed) {
  // The flight is started all the same: ShellFlight skips its loop at such a speed and goes
  // straight to the hit.
  if (shellSpeed <= 0.f) {
    engine::Log::Error("Shell speed must be positive; the shell hits at once", &shell);
  }
  StartRoutine(
      ShellFlight(start, AttackSupport::ShellPoint(targetUnit), targetUnit, shell, damage, fromUnit, shellSpeed));
}

engine::Routine ShellsSystem::ArrowFlight(engine::Vec3 start, engine::Vec3 aim, engine::Ref<Unit> target,
                                          engine::Ref<engine::GameObject> arrow, float damage, engine::Ref<Unit> from) {
  ++m_flightsInAir;
  for (float elapsed = 0.f; elapsed < ArrowsDuration; elapsed += engine::Time::DeltaTime()) {
    if (engine::GameObject* a = arrow.Get()) PlaceArrow(*a, start, aim, elapsed / ArrowsDuration);
    co_await engine::NextFrame{};
  }
  --m_flightsInAir;
  // The loop ends before t = 1 is drawn, so the arrow is put exactly on its aim here.
  if (engine::GameObject* a = arrow.Get()) a->GetTransform().SetPosition(aim);
  if (Unit* victim = target.Get()) AttackSupport::Damage(*victim, damage, from.Get());
  co_await engine::Wait{destroyDelay};
  DestroyLanded(arrow);
}

engine::Routine ShellsSystem::ShellFlight(engine::Vec3 start, engine::Ref<engine::Transform> followed,
                                          engine::Ref<Unit> target, engine::Ref<engine::GameObject> shell, float damage,
                                          engine::Ref<Unit> from, float shellSpeed) {
  ++m_flightsInAir;
  engine::Vec3 position = start;
  // If the followed point is already gone, the start stands in for it and the shell hits at once.
  engine::Vec3 point = followed ? followed->Position() : start;
  while (shellSpeed > 0.f) {
    // A followed point that is gone keeps its last place.
    if (const engine::Transform* f = followed.Get()) point = f->Position();
    if (position == point) break;
    // MoveTowards does not pass the point, so a fast shell cannot overshoot and circle back.
    position = engine::Vec3::MoveTowards(position, point, shellSpeed * engine::Time::DeltaTime());
    if (engine::GameObject* s = shell.Get()) s->GetTransform().SetPosition(position);
    // The limit is a squared distance: 0.1 means within about 0.32 units.
    if (engine::Vec3::SqrDistance(position, point) < kShellArrivalSqrDistance) break;
    co_await engine::NextFrame{};
  }
  --m_flightsInAir;
  if (Unit* victim = target.Get()) AttackSupport::Damage(*victim, damage, from.Get());
  // Done before the wait, so the trail stops and the missile explodes at the hit, not at removal.
  if (engine::GameObject* s = shell.Get()) ShellImpact(*s);
  co_await engine::Wait{destroyDelay};
  DestroyLanded(shell);
}

void ShellsSystem::PlaceArrow(engine::GameObject& arrow, engine::Vec3 start, engine::Vec3 aim, float t) {
  engine::Transform& transform = arrow.GetTransform();
  // The move comes first because the child looks from its new position towards a point slightly
  // further along the arc.
  transform.SetPosition(Parabola(start, aim, ArrowsHeight, t));
  // The arrow's picture is its first child; it points along the arc.
  if (transform.ChildCount() > 0) transform.Child(0).LookAt(Parabola(start, aim, ArrowsHeight, t + kArrowLookAhead));
}

void ShellsSystem::ShellImpact(engine::GameObject& shell) {
  // Both parts are optional; a shell without a trail or a missile skips that step.
  if (ParticleEffect* trail = shell.GetComponentInChildren<ParticleEffect>(true)) trail->Stop();
  if (ExplodingMissle* missile = shell.GetComponentInChildren<ExplodingMissle>(true)) missile->Explode();
}

void ShellsSystem::DestroyLanded(const engine::Ref<engine::GameObject>& projectile) {
  // The projectile may have been destroyed by other code during the wait.
  if (engine::GameObject* p = projectile.Get(); p && !p->IsDestroyed()) engine::GameObject::Destroy(*p);
}

}  // namespace game
