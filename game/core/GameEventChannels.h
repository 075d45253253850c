/*
 * Defines, for each basic payload type, a channel class, a response list and a listener class that
 * ties the two together. The behaviour comes from the BaseGameEvent and BaseGameEventListener
 * templates; the classes here add distinct types and no members. Each listener names its channel
 * class as a template argument, so the pairing is fixed at compile time. A new kind follows the
 * same three steps in the same order, since the listener needs the other two declared first.
 */
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/core/BaseGameEvent.h"
#include "game/core/BaseGameEventListener.h"
#include "game/core/Void.h"

// The channel and listener kinds of payloads the core knows. Channels of
// units, cards, hits and effects are declared next to those types.
namespace game {

using TransformList = std::vector<engine::Ref<engine::Transform>>;

// A listener's response list: callbacks taking the payload.
template <class T>
using GameEventResponse = engine::Event<const T&>;

// Void fills the place of a payload type, so these callbacks take a const Void& as the others take
// their value.
class VoidEvent : public BaseGameEvent<Void> {};
using VoidResponse = GameEventResponse<Void>;
class VoidListener : public BaseGameEventListener<Void, VoidEvent, VoidResponse> {};

class BoolEvent : public BaseGameEvent<bool> {};
using BoolResponse = GameEventResponse<bool>;
class BoolListener : public BaseGameEventListener<bool, BoolEvent, BoolResponse> {};

class IntEvent : public BaseGameEvent<int> {};
using IntResponse = GameEventResponse<int>;
class IntListener : public BaseGameEventListener<int, IntEvent, IntResponse> {};

class FloatEvent : public BaseGameEvent<float> {};
using FloatResponse = GameEventResponse<float>;
class FloatListener : public BaseGameEventListener<float, FloatEvent, FloatResponse> {};

class Vector2Event : public BaseGameEvent<engine::Vec2> {};
using Vector2Response = GameEventResponse<engine::Vec2>;
class Vector2Listener : public BaseGameEventListener<engine::Vec2, Vector2Event, Vector2Response> {};

class Vector3Event : public BaseGameEvent<engine::Vec3> {};
using Vector3Response = GameEventResponse<engine::Vec3>;
class Vector3Listener : public BaseGameEventListener<engine::Vec3, Vector3Event, Vector3Response> {};

class TransformEvent : public BaseGameEvent<engine::Ref<engine::Transform>> {};
using TransformResponse = GameEventResponse<engine::Ref<engine::Transform>>;
class TransformListener
    : public BaseGameEventListener<engine::Ref<engine::Transform>, TransformEvent, TransformResponse> {};

// The payload is the whole list, passed to callbacks by const reference; its elements are Refs,
// not the transforms themselves.
class TransformArrayEvent : public BaseGameEvent<TransformList> {};
using TransformArrayResponse = GameEventResponse<TransformList>;
class TransformArrayListener
    : public BaseGameEventListener<TransformList, TransformArrayEvent, TransformArrayResponse> {};

}  // namespace game
