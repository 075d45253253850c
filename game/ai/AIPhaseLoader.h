#pragma once
#include <memory>
#include <string_view>

#include "game/ai/AIState.h"

namespace game {

// Reads a bot phase asset from its JSON record, for example
//   { "type": "AIPhase_Simple", "phaseDuration": 45, "manaRecoveryIntervalMultiplier": 1,
//     "cooldownFactor": 1, "maxUnitSameSpawn": 3 }
// Absent fields keep the phase's defaults; a field of the wrong type is logged
// and keeps its default too.
class AIPhaseLoader {
 public:
  // None (logged) when the asset is missing, unreadable or of an unknown type.
  static std::shared_ptr<const AIState> Load(std::string_view path);
};

}  // namespace game
