/*
 * Queues blows and pushes and lands them in OnFrameEnd. Deal and Shove are the entry points that
 * look up the ledger. Each queue has a twin it is swapped with before landing, so a blow dealt
 * from inside ApplyDamage goes into the other vector and does not disturb the loop.
 */
#include "game/units/HitLedger.h"

#include "engine/core/Engine.h"
#include "game/units/AttackSupport.h"
#include "game/units/IMoverComponent.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

HitLedger& HitLedger::Install(engine::Engine& engine) {
  if (HitLedger* existing = engine.GetSystem<HitLedger>()) return *existing;
  return engine.AddSystem<HitLedger>();
}

HitLedger* HitLedger::Find() {
  return engine::Engine::Exists() ? engine::Engine::Get().GetSystem<HitLedger>() : nullptr;
}

void HitLedger::Deal(UnitHealth& victim, float amount, Unit* from) {
  if (HitLedger* ledger = Find()) {
    ledger->Add(victim, amount, from);
  } else {
    victim.ApplyDamage(amount, from);
  }
}

void HitLedger::Shove(Unit& victim, engine::Vec3 velocity, float duration) {
  if (HitLedger* ledger = Find()) {
    ledger->AddPush(victim, velocity, duration);
  } else {
    PushNow(victim, velocity, duration);
  }
}

void HitLedger::PushNow(Unit& victim, engine::Vec3 velocity, float duration) {
  const UnitHealth* health = victim.Health();
  if (!health || !health->IsAlive()) return;
  if (IMoverComponent* mover = AttackSupport::MoverOf(victim)) mover->Push(velocity, duration);
}

void HitLedger::AddPush(Unit& victim, engine::Vec3 velocity, float duration) {
  m_pushes.push_back({victim, velocity, duration});
}

void HitLedger::Add(UnitHealth& victim, float amount, Unit* from) {
  // Only a victim already dead is refused; one whose pending blows will kill it still takes more.
  if (!victim.IsAlive()) return;
  m_hits.push_back({victim, amount, from});
}

float HitLedger::DamageDue(const UnitHealth& victim) const {
  // The sum is not capped by health: blows of 3 and 4 on a victim with 5 health give 7.
  float due = 0.f;
  for (const Hit& hit : m_hits) {
    if (hit.victim.Get() == &victim) due += hit.amount;
  }
  return due;
}

void HitLedger::OnFrameEnd() {
  m_landing.swap(m_hits);
  for (const Hit& hit : m_landing) {
    if (UnitHealth* victim = hit.victim.Get()) victim->ApplyDamage(hit.amount, hit.from.Get());
  }
  m_landing.clear();
  // Swapped only after the blows, so a push made while they land still starts this frame. PushNow
  // checks again that the victim is alive.
  m_pushing.swap(m_pushes);
  for (const Shoved& push : m_pushing) {
    if (Unit* victim = push.victim.Get()) PushNow(*victim, push.velocity, push.duration);
  }
  m_pushing.clear();
}

void HitLedger::OnSceneUnloaded(const engine::Scene&) {
  m_hits.clear();
  m_pushes.clear();
}

}  // namespace game
