#pragma once
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"

namespace game {

// One unit placed in a formation: its card and where it stands relative to the
// faction's formation root. Equal when both the card (the same record) and the
// position are equal, so whole formations compare as lists.
struct SpawnedUnitData {
  UnitCardPtr UnitCard;
  engine::Vec3 LocalPosition;

  bool operator==(const SpawnedUnitData&) const = default;
};

}  // namespace game
