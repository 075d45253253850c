#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// One running tween, owned by the TweenSystem. Game code holds it through a
// TweenHandle. `target` is what it animates: when that (or the optional
// owner) is destroyed, the tween ends quietly, without its callback.
struct TweenState : RefTarget {
  Ref<RefTarget> target;
  Ref<RefTarget> owner;
  bool hasOwner = false;
  const RefTarget* targetKey = nullptr;  // for killing every tween of one target

  float duration = 0.f;
  float delay = 0.f;
  float elapsed = 0.f;  // since the delay ended, within the current loop
  float delayLeft = 0.f;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  int loops = 1;  // -1 repeats for ever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  long long createdFrame = 0;
  bool started = false;
  bool finished = false;

  std::function<void()> capture;     // reads the start value when the tween starts
  std::function<void(float)> apply;  // writes the value for an eased progress
  std::function<void()> onComplete;
};

}  // namespace engine
