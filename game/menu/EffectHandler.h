#pragma once
#include "engine/core/Component.h"

namespace game {

// A plain holder for a widget's timed animations, on an object of its own so
// they go on while the widget itself is hidden.
class EffectHandler : public engine::Component {};

}  // namespace game
