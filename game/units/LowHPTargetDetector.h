#pragma once
#include "game/units/TargetDetector.h"

namespace game {

// A healer's detector: the visible wounded ally with the lowest health ratio,
// the healer itself included (it needs no line of sight to itself). Allies at
// full health are never taken; distance plays no part.
class LowHPTargetDetector : public TargetDetector {
 public:
  using TargetDetector::TargetDetector;

  bool LookForTarget(engine::Transform*& target) override;
};

}  // namespace game
