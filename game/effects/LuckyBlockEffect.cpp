/*
 * Shows the optional visual at the effect's own position, then hands the faction to the subclass
 * hook.
 */
#include "game/effects/LuckyBlockEffect.h"

#include "engine/core/GameObject.h"
#include "game/effects/FXFactory.h"

namespace game {

void LuckyBlockEffect::Perform(Faction& faction) {
  if (fx) FXFactory::SpawnFXAtPos(fx, GetTransform().Position(), engine::Quat::Identity(), kFxLifetime);
  OverridablePerform(faction);
}

}  // namespace game
