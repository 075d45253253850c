#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

// Refers to a tween; reads as finished once the tween ended or was killed.
// Setters return the handle for chaining: Tween::Move(t, p, 0.5f).SetEase(Ease::OutBack).OnComplete(f).
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenState* state) : m_state(state) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Game time by default (follows the time scale); unscaled runs in real time.
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // `count` plays in all; -1 for ever. Yoyo plays every second one backwards.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& OnComplete(std::function<void()> callback);
  // Ends the tween when `owner` is destroyed, besides its target.
  TweenHandle& SetOwner(RefTarget& owner);

  bool IsActive() const;
  // Ends it now; with `complete` it jumps to the end value and calls its callback.
  void Kill(bool complete = false);

 private:
  Ref<TweenState> m_state;
};

}  // namespace engine
