/*
 * Keeps the per-unit state of the buff in the EffectApplication, since the effect object itself is
 * shared. The first tick records the old maximum and raises it; the end of a timed buff reads that
 * record back.
 */
#include "game/effects/MaxHealthBuff.h"

#include "game/effects/UnitEffectsLayer.h"
#include "game/units/UnitHealth.h"

namespace game {
namespace {

UnitHealth* HealthOf(const EffectApplication& application) {
  const UnitEffectsLayer* layer = application.layer.Get();
  return layer ? layer->Health() : nullptr;
}

}  // namespace

void MaxHealthBuff::EffectTick(EffectApplication& application) {
  UnitHealth* health = HealthOf(application);
  // Later ticks of a timed buff hold the raise rather than compound it.
  if (!health || application.changed) return;
  const float before = health->MaxHP();
  // With a maximum of 200 and value 0.25 in percents, the maximum becomes 250 and the heal is 50.
  const float raised = inPercents ? before * (1.f + value) : value;
  application.recordedValue = before;
  application.changed = true;
  // The maximum goes up before the heal, so the added health has room.
  health->SetMaxHealth(raised);
  health->ApplyHeal(raised - before);
}

void MaxHealthBuff::EffectEnded(EffectApplication& application) {
  UnitHealth* health = HealthOf(application);
  if (oneTime || !health || !application.changed) return;
  health->SetMaxHealth(application.recordedValue);
}

}  // namespace game
