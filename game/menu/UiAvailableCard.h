#pragma once
#include "engine/ui/PointerHandlers.h"
#include "game/menu/UiDeckCard.h"

namespace engine {
class ScrollRect;
class Image;
}  // namespace engine

namespace game {

class GameSettings;

// A card of the deck screen's strip. A finger moving on it either scrolls the
// strip or drags the card out onto the field: once the finger has travelled
// past the threshold (interface units, so the same on any screen), a movement within the angle of straight up drags the
// card, anything else scrolls. A card with no free copy, or dearer than the
// budget left, always scrolls.
class UiAvailableCard : public UiDeckCard,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  enum class DragState { CardDragging = 0, Scrolling = 1, UndefinedAction = 2 };

  engine::Ref<engine::GameObject> countOfCardsGO;
  engine::Ref<engine::GameObject> blackBlocker;
  engine::Ref<engine::GameObject> checkedCard;
  engine::Ref<engine::Image> cardFace;  // greyed while the card cannot be placed
  engine::Ref<engine::ScrollRect> scrollRect;

  void RefreshUsed();
  void SetButtonLocked(bool isUnlocked);
  void SetCardUsed(bool foundInDeck);
  bool Placeable() const { return m_placeable; }
  int UnusedCard() const { return unusedCard; }
  DragState CurrentDragState() const { return currentDrugState; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void UpdateCardOverride() override;
  void OverrideStart() override;
  void OverrideAdditional() override;

 private:
  // Whether a movement from the press (canvas units) is a card drag.
  bool IsCardDragging(engine::Vec2 movingVector) const;
  void StartScrolling(engine::PointerEventData& data);
  void StartCardDrag(engine::PointerEventData& data);
  engine::Vec2 CanvasMovement(const engine::PointerEventData& data) const;
  engine::ScrollRect* Scroll();

  engine::Ref<GameSettings> settings;
  int unusedCard = 0;
  bool used = false;
  bool m_placeable = false;
  DragState currentDrugState = DragState::UndefinedAction;
};

}  // namespace game
