#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Destroys its object `time` seconds (scaled) after each enabling. Disabled
// before then, the countdown stops and starts afresh at the next enabling.
class DeathFXSelfDestructor : public engine::Component {
 public:
  float time = 3.f;

  void OnEnable() override;

 private:
  engine::Routine Countdown();
};

}  // namespace game
