#pragma once
#include <string_view>

namespace sim {

// Every command that plays the game first checks its content, as start-up does:
// damaged content is named on standard error and the command exits 1.
class ContentGate {
 public:
  static constexpr int kExitCode = 1;
  static bool Passes(std::string_view command);
};

}  // namespace sim
