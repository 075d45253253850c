#pragma once
#include "engine/core/Component.h"

namespace game {

// The menu's progression strip over its child points: 1..4 passed, 5 the
// current one, the rest ahead. The current point is fixed.
class LevelProgressionSetup : public engine::Component {
 public:
  static constexpr int CurrentPoint = 5;

  void Start() override;
};

}  // namespace game
