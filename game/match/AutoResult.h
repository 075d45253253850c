#pragma once
#include "engine/core/Component.h"

namespace game {

// A marker on the battle setup's object: its presence is the only effect of
// GameSetuper::autoResultOption. Carries no data and does nothing.
class AutoResult : public engine::Component {};

}  // namespace game
