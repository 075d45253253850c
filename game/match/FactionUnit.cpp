/*
 * Returns the override transform while one is set, else the component's own.
 */
#include "game/match/FactionUnit.h"

namespace game {

engine::Transform& FactionUnit::UnitTransform() { return m_unitTransform ? *m_unitTransform : GetTransform(); }

}  // namespace game
