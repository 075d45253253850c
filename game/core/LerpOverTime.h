#pragma once
#include "engine/core/Mathf.h"

namespace game {

// The blend a counting widget shows `t` seconds into a count of `duration`
// seconds from `from` to `to`. The widgets run the count as routines of their
// own: clang 14 cannot emit a coroutine outside a class member under the fuzz
// build's sanitizers ("Cannot represent a difference across sections").
inline float LerpOverTime(float from, float to, float t, float duration) {
  return engine::Mathf::Lerp(from, to, t / duration);
}

}  // namespace game
