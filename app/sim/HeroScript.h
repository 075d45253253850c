#pragma once
#include <string>
#include <vector>

#include "game/content/BattleRun.h"

namespace sim {

// A hero script, one order a line, times in battle seconds from the hero's
// arrival, never going back:
//   # a comment
//   0.5 stick 0 1     (the stick's x and y, each -1 .. 1, held until the next stick line)
//   2.0 attack
// Reads `text`; on a fault answers false with `error` naming the line.
bool ParseHeroScript(const std::string& text, std::vector<game::BattleRun::Options::HeroOrder>& orders,
                     std::string& error);

}  // namespace sim
