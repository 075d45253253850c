/*
 * Creates each of two fixed cards on first use and then hands out the same shared object, so
 * callers see each other's changes to it.
 */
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

const UnitCardPtr& NeutralCards::Hero() {
  static const UnitCardPtr card = [] {
    auto made = std::make_shared<UnitCard>();
    made->name = "Hero";
    made->unitNameKey = "Hero";
    made->summonDuration = 1.f;
    made->level = 0;
    return made;
  }();
  return card;
}

// Compares whole keys, case included, and also finds the hero.
UnitCardPtr NeutralCards::Find(std::string_view key) {
  if (key == WildDog()->unitNameKey) return WildDog();
  if (key == Hero()->unitNameKey) return Hero();
  return nullptr;
}

}  // namespace game
