#pragma once
#include <string>

namespace game {

// A bot's name: one line of the nickname list (AISettings::Nicknames), chosen
// uniformly. An empty or missing list is logged and gives "Rival#" and four digits.
class RandomNicknameGetter {
 public:
  static std::string Get();
};

}  // namespace game
