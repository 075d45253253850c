#pragma once

namespace game {

// Thresholds that tell a card drag from a scroll on the deck screen.
struct UISettings {
  float DragCardOrScrollingTreshold = 10000.f;  // squared pointer travel, pixels²
  float DragCardOrScrollingAngle = 45.f;        // degrees
};

}  // namespace game
