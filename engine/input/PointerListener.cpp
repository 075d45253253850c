/*
 * Looks the listener up on every call; without an engine there is none.
 */
#include "engine/input/PointerListener.h"

#include "engine/core/Engine.h"

namespace engine {

PointerListener* PointerListener::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<PointerListener>() : nullptr;
}

}  // namespace engine
