#pragma once
#include "engine/core/Component.h"

namespace game {

class Faction;

// A faction's summoning ground as its king sees it. The king sits below the
// spawning code, so it hands its faction over through this; UnitStartSpawnZone
// (game/spawning) is the kind every scene uses.
class FactionStartZone : public engine::Component {
 public:
  // Takes the faction and becomes its start spawn zone.
  virtual void Initialize(Faction& faction) = 0;
};

}  // namespace game
