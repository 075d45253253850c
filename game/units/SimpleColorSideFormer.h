#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/units/BaseColorSideFormer.h"

namespace game {

// One body variant per faction index; only the faction's body is shown.
class SimpleColorSideFormer : public BaseColorSideFormer {
 public:
  std::vector<engine::Ref<engine::GameObject>> bodies;

  // Hides every body, then shows bodies[factionIndex] when that index exists.
  void SetColorSide(int factionIndex) override;
};

}  // namespace game
