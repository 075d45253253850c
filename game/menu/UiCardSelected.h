#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"

namespace game {

class UiDeckCard;

// The card view last picked up in the older deck interface, for the trashcan.
class UiCardSelected : public LazySingleton<UiCardSelected> {
 public:
  engine::Ref<engine::GameObject> canvasRoot;

  void Select(UiDeckCard* card);
  UiDeckCard* Card() const;

 private:
  engine::Ref<engine::Component> m_card;
};

}  // namespace game
