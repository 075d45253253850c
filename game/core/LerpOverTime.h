#pragma once
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

// Shows `from` blended towards `to` once a frame for `duration` seconds of game
// time, the blend cast to T (integers truncate toward zero), and ends on `to`
// itself. The counting of UiIntContainer and UiValueContainer.
template <class T>
engine::Routine LerpOverTime(T from, T to, float duration, std::function<void(T)> show) {
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    show(static_cast<T>(engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t / duration)));
    co_await engine::NextFrame{};
  }
  show(to);
}

}  // namespace game
