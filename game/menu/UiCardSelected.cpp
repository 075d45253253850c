/*
 * Remembers one picked card view, held as a plain component and cast back on reading.
 */
#include "game/menu/UiCardSelected.h"

#include "game/menu/UiDeckCard.h"

namespace game {

void UiCardSelected::Select(UiDeckCard* card) { m_card = card; }

UiDeckCard* UiCardSelected::Card() const { return dynamic_cast<UiDeckCard*>(m_card.Get()); }

}  // namespace game
