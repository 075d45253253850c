/*
 * Draws an amount and adds it through the shared gold path, so the cap and the default Income
 * source apply.
 */
#include "game/effects/Lb_ManaGiving.h"

#include <utility>

#include "engine/core/Random.h"
#include "game/economy/EconomicsHandler.h"

namespace game {

int Lb_ManaGiving::DrawAmount() {
  if (max < min) std::swap(min, max);
  return min == max ? min : engine::Random::Range(min, max);
}

void Lb_ManaGiving::OverridablePerform(Faction& faction) { EconomicsHandler::TryAdd(DrawAmount(), faction); }

}  // namespace game
