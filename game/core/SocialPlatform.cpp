/*
 * Marks the platform as initialised and logs it; no service is contacted.
 */
#include "game/core/SocialPlatform.h"

#include "engine/core/Log.h"

namespace game {

void SocialPlatform::Initialize() {
  s_initialized = true;
  engine::Log::Info("Social platform initialised (offline: no services)");
}

}  // namespace game
