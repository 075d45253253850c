/*
 * Adds one shared effect to each member of the faction that is a Unit with an effects layer, then
 * raises the event if the faction is the second in the settings list. Without an effect neither
 * step happens.
 */
#include "game/effects/Lb_SuppleEffect.h"

#include "game/core/SettingsLoader.h"
#include "game/effects/SuppleEvent.h"
#include "game/effects/SupplementalEffect.h"
#include "game/effects/UnitEffectsLayer.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"

namespace game {

void Lb_SuppleEffect::OverridablePerform(Faction& faction) {
  if (!effect) return;
  faction.ForEachUnit([this](FactionUnit& member) {
    const auto* unit = dynamic_cast<const Unit*>(&member);
    if (UnitEffectsLayer* layer = unit ? unit->Effects() : nullptr) layer->AddEffect(effect);
  });
  const auto& factions = SettingsLoader::GetSettings().Factions;
  if (eEvent && factions.size() > 1 && factions[1].Get() == &faction) eEvent->Raise(effect);
}

}  // namespace game
