#pragma once
#include "engine/core/Ref.h"
#include "game/core/GameEventChannels.h"
#include "game/units/Unit.h"

// The channel and listener kinds of unit payloads.
namespace game {

class UnitEvent : public BaseGameEvent<engine::Ref<Unit>> {};
using UnitResponse = GameEventResponse<engine::Ref<Unit>>;
class UnitListener : public BaseGameEventListener<engine::Ref<Unit>, UnitEvent, UnitResponse> {};

}  // namespace game
