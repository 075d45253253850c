/*
 * Draws one card, with indices from 0 to size - 1 possible, and hands it to the summon function
 * with the block's position. An empty list does nothing silently, while a missing function is
 * logged.
 */
#include "game/effects/Lb_RandomCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void Lb_RandomCard::OverridablePerform(Faction& faction) {
  if (cards.empty()) return;
  if (!summon) {
    engine::Log::Error("A lucky block's card effect has no way to summon", &GetGameObject());
    return;
  }
  const UnitCardPtr& card = cards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))];
  summon(card, faction, GetTransform().Position());
}

}  // namespace game
