#pragma once
#include <memory>

#include "game/core/BaseGameEvent.h"

namespace game {

class SupplementalEffect;

// Raised with the buff a lucky block gave the bot's army, for the labels that show it.
class SuppleEvent : public BaseGameEvent<std::shared_ptr<SupplementalEffect>> {};

}  // namespace game
