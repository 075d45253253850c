#pragma once
#include "game/units/TargetDetector.h"

namespace game {

// Takes the nearest enemy that nothing blocks the line to.
class ClosestTargetDetector : public TargetDetector {
 public:
  using TargetDetector::TargetDetector;

  bool LookForTarget(engine::Transform*& target) override;
};

}  // namespace game
