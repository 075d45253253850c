#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Ends a heal effect gracefully: `duration` seconds after it first runs its
// particle effect stops emitting, and `afterEndDestroy` seconds later the
// object is gone, so the last particles can fade.
class HealFXDestroyer : public engine::Component {
 public:
  float duration = 1.5f;
  float afterEndDestroy = 0.2f;

  void Start() override;

 private:
  engine::Routine FadeOut();
};

}  // namespace game
