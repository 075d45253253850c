#pragma once
#include "game/core/ContentReport.h"

namespace app {

// Everything the game reads from its asset folder at start, checked before the
// first scene: the settings record, the five balance pages against the rules
// of their keys, and the bot's phases. Every host refuses to start on a problem.
class StartupContentCheck {
 public:
  static game::ContentReport Run();
};

}  // namespace app
