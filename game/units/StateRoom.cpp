/*
 * Ends the state a room holds, in a place where State is a complete type, as destroy_at needs.
 */
#include "game/units/StateRoom.h"

#include "game/units/State.h"

namespace game {

void StateRoom::Clear() {
  if (m_state) std::destroy_at(m_state);
  // Back to null, so a second Clear or the room's destructor does not destroy the same state
  // twice.
  m_state = nullptr;
}

}  // namespace game
