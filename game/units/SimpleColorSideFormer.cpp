/*
 * Shows the one body that matches a faction index: every body is switched off first, so an index
 * out of range leaves none visible.
 */
#include "game/units/SimpleColorSideFormer.h"

namespace game {

void SimpleColorSideFormer::SetColorSide(int factionIndex) {
  for (const auto& body : bodies) {
    if (engine::GameObject* object = body.Get()) object->SetActive(false);
  }
  if (factionIndex < 0 || factionIndex >= static_cast<int>(bodies.size())) return;
  if (engine::GameObject* chosen = bodies[static_cast<std::size_t>(factionIndex)].Get()) chosen->SetActive(true);
}

}  // namespace game
