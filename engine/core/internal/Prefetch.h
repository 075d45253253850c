#pragma once
#include "engine/core/CacheLine.h"
#include "engine/core/Transform.h"

namespace engine::core_internal {

// For the engine's own walks over many objects, which know what they will read
// a few steps ahead. Gameplay code never asks: its speed comes from the layout.
//
// GCC sees no effect in a prefetch, so a helper that does nothing else is
// taken for a const function and every call of it is dropped: the empty
// volatile statement is an effect, and keeps the walks' fetches.
inline void PrefetchLine(const void* at) {
  if (at) __builtin_prefetch(at);
  asm volatile("");
}

// What a walk up the hierarchy reads of one level: the transform's first line.
inline void PrefetchPose(const Transform* transform) { PrefetchLine(transform); }

}  // namespace engine::core_internal
