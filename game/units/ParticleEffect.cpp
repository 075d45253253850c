/*
 * Counts emitted particles and announces each burst of positive size.
 */
#include "game/units/ParticleEffect.h"

namespace game {

void ParticleEffect::Emit(int count) {
  if (count <= 0) return;
  m_emitted += count;
  Emitted.Raise(count);
}

}  // namespace game
