#pragma once
#include <optional>
#include <string>

#include "app/window/WindowOptions.h"

namespace app {

// The page's arguments: the window app's options (the page turns its address's
// query, "?scene=Arena", into "--scene Arena") plus a test-only preference probe.
struct WebOptions {
  WindowOptions window;
  // --probe save:TOKEN | reload:TOKEN | read:TOKEN (see PrefsProbe).
  std::string probe;

  // None (with a message on stderr) for arguments the page should not have passed.
  static std::optional<WebOptions> Parse(int argc, char** argv);
};

}  // namespace app
