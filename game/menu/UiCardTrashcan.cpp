/*
 * Destroys the view held by UiCardSelected when a drop lands inside this object's rectangle; the
 * drop event supplies only the position.
 */
#include "game/menu/UiCardTrashcan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UiCardSelected.h"
#include "game/menu/UiDeckCard.h"

namespace game {

void UiCardTrashcan::OnDrop(engine::PointerEventData& data) {
  if (!engine::RectTransform::Require(GetGameObject()).ContainsScreenPoint(data.position)) return;
  UiCardSelected* selected = UiCardSelected::Instance();
  UiDeckCard* card = selected ? selected->Card() : nullptr;
  if (!card) return;
  engine::GameObject::Destroy(card->GetGameObject());
  // Clears the selection so that a later drop does not find the destroyed view.
  selected->Select(nullptr);
}

}  // namespace game
