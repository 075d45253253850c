#pragma once
#include "engine/core/Component.h"
#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

// The counting UiIntContainer and UiValueContainer share: a shown number
// brought from one value to another over time, one step a frame.
template <class T>
class UiCountingText : public engine::Component {
 public:
  virtual void SetValue(T value) = 0;

  // Counts from `from` to `to` over `duration` seconds of game time, one step a
  // frame (the blend cast to T: integers truncate toward zero), ending on `to`.
  // An inactive widget runs nothing: it shows the end at once.
  void SetLerpValue(T from, T to, float duration) {
    if (!IsActiveAndEnabled()) {
      SetValue(to);
      return;
    }
    StartRoutine(Count(from, to, duration));
  }

 private:
  engine::Routine Count(T from, T to, float duration) {
    for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
      SetValue(static_cast<T>(engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t / duration)));
      co_await engine::NextFrame{};
    }
    SetValue(to);
  }
};

}  // namespace game
