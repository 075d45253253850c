#pragma once

namespace game {

// The empty payload of channels that carry no data.
struct Void {};

}  // namespace game
