#pragma once
#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class UiUnitCardButton;

// One finger dragging a card out of the card bar: which finger owns the drag,
// where it was last seen, and the rules every card widget shares: a blocked
// card takes no drag, a drag is never a tap, and a finger back over the bar
// takes the card back.
class CardDragGesture {
 public:
  static bool Refused(const UiUnitCardButton* button);
  static bool IsOverCardBar(const engine::PointerEventData& data);

  bool IsMoving() const { return isCardMoving; }
  engine::Vec2 LastPosition() const { return cachedPointerPosition; }
  // True for the finger that began the drag, while it lasts.
  bool Owns(const engine::PointerEventData& data) const { return isCardMoving && data.pointerId == m_pointerId; }

  void Begin(const engine::PointerEventData& data);
  void KeepFromClick(engine::PointerEventData& data) const;
  void Follow(const engine::PointerEventData& data) { cachedPointerPosition = data.position; }
  // Also hides the player's spawn zone marking the drag showed.
  void End();

 private:
  bool isCardMoving = false;
  int m_pointerId = 0;
  engine::Vec2 cachedPointerPosition;
};

}  // namespace game
