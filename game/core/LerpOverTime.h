#pragma once
#include <functional>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

// Shows `from` blended towards `to` once a frame for `duration` seconds of game
// time, the blend cast to T (integers truncate toward zero), and ends on `to`
// itself. The counting of UiIntContainer and UiValueContainer.
template <class T>
engine::Routine LerpOverTime(T from, T to, float duration, std::function<void(T)> show) {
  // The coroutine is a captureless lambda: clang 14 cannot build a free coroutine
  // with the fuzzers' coverage ("Cannot represent a difference across sections").
  static constexpr auto run = [](T start, T end, float seconds, std::function<void(T)> shown) -> engine::Routine {
    for (float t = 0.f; t < seconds; t += engine::Time::DeltaTime()) {
      shown(static_cast<T>(engine::Mathf::Lerp(static_cast<float>(start), static_cast<float>(end), t / seconds)));
      co_await engine::NextFrame{};
    }
    shown(end);
  };
  return run(from, to, duration, std::move(show));
}

}  // namespace game
