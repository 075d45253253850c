#include "game/match/FactionUnit.h"

namespace game {

engine::Transform& FactionUnit::UnitTransform() {
  if (!m_unitTransform) m_unitTransform = GetTransform();
  return *m_unitTransform;
}

}  // namespace game
