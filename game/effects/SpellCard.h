#pragma once
#include <string>

namespace game {

// A spell as a card: its picture, the spell unit it summons and its cooldown.
// No card system deals spells yet; casting rules are for that system to set.
struct SpellCard {
  std::string icon;      // sprite path
  std::string spell;     // template path of the spell unit (a unit with a SpellBehaviour)
  float cooldown = 5.f;  // seconds
};

}  // namespace game
