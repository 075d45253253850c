#pragma once
#include <optional>
#include <string>

#include "app/window/WindowOptions.h"

namespace app {

// The page's arguments, which the page makes from its address's query
// ("?scene=Arena&per-side=40" -> "--scene Arena --per-side 40"): the scene and
// the arena's army size of the window app's options, plus a test-only
// preference probe.
struct WebOptions {
  WindowOptions window;
  // --probe save:TOKEN | reload:TOKEN | read:TOKEN (see PrefsProbe).
  std::string probe;

  // None (with a message on stderr) for arguments the page should not have
  // passed: any other option, a missing value, a malformed army size.
  static std::optional<WebOptions> Parse(int argc, const char* const* argv);
};

}  // namespace app
