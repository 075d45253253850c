#pragma once
#include "game/core/GameEventChannels.h"
#include "game/core/UnitCard.h"

// The channel and listener kinds of card payloads.
namespace game {

class UnitCardEvent : public BaseGameEvent<UnitCardPtr> {};
using UnitCardResponse = GameEventResponse<UnitCardPtr>;
class UnitCardListener : public BaseGameEventListener<UnitCardPtr, UnitCardEvent, UnitCardResponse> {};

}  // namespace game
