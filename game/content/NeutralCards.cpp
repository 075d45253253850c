#include "game/content/NeutralCards.h"

#include <memory>

namespace game {

const UnitCardPtr& NeutralCards::WildDog() {
  static const UnitCardPtr card = [] {
    auto made = std::make_shared<UnitCard>();
    made->name = "Wild Dog";
    made->unitNameKey = "WildDog";
    made->level = 0;
    return made;
  }();
  return card;
}

UnitCardPtr NeutralCards::Find(std::string_view key) {
  if (key == WildDog()->unitNameKey) return WildDog();
  return nullptr;
}

}  // namespace game
