/*
 * Stores the card, and caches the transform once for later reads.
 */
#include "game/menu/SpawnedUnit.h"

namespace game {

void SpawnedUnit::Initialize(UnitCardPtr unitCard) {
  m_unitCard = std::move(unitCard);
  m_transform = GetTransform();
}

}  // namespace game
