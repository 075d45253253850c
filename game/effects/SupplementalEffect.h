#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
struct Template;
}

namespace game {

class UnitEffectsLayer;

// What one application of an effect keeps about its unit. The effect asset is
// shared by every unit it is applied to, so nothing per unit may live in it.
struct EffectApplication {
  engine::Ref<UnitEffectsLayer> layer;  // the unit being affected
  float recordedValue = 0.f;            // what the effect changed, to restore at its end
  bool changed = false;                 // the change has been made
};

// A timed or one-off modification of a unit, authored as a shared settings
// asset (make it with std::make_shared) and applied through the unit's
// UnitEffectsLayer. A one-time effect ticks once and ends in the same frame;
// otherwise it ticks ticksByDuration times, duration / ticksByDuration seconds
// (scaled) apart, and ends after the last wait.
class SupplementalEffect : public std::enable_shared_from_this<SupplementalEffect> {
 public:
  // How long a one-time effect's visual stays on the unit.
  static constexpr float kOneTimeVisualSeconds = 1.5f;

  engine::Sprite icon;
  std::string naming;
  std::string description;
  float duration = 2.f;
  bool oneTime = false;
  std::shared_ptr<const engine::Template> effectOnUnit;  // optional visual put on the unit
  int ticksByDuration = 20;

  virtual ~SupplementalEffect() = default;

  // Targets the layer's unit, puts the visual on it and starts the effect;
  // returns the routine of its ticks without starting it (the caller runs it).
  engine::Routine EffectOn(UnitEffectsLayer& s);

 protected:
  virtual void EffectStarted(EffectApplication& /*application*/) {}
  virtual void EffectEnded(EffectApplication& /*application*/) {}
  virtual void AddFxOnUnit(EffectApplication& application);
  virtual void EffectTick(EffectApplication& /*application*/) {}

 private:
  engine::Routine Ticks(std::shared_ptr<SupplementalEffect> keepAlive, EffectApplication application);
};

}  // namespace game
