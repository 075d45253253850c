/*
 * Reads the page's arguments as name and value pairs, giving up with a message at the first bad
 * one; a repeated option keeps its last value.
 */
#include "app/web/WebOptions.h"

#include <cstdio>
#include <string_view>

namespace app {

std::optional<WebOptions> WebOptions::Parse(int argc, const char* const* argv) {
  WebOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    const bool known = name == "--probe" || name == "--scene" || name == "--per-side";
    // A known name in last place has no value; refusing it here keeps the argv[++i] below within
    // the arguments.
    if (!known || i + 1 >= argc) {
      std::fprintf(stderr, "stickcrowns: %s option '%s' (the page takes --scene, --per-side and --probe)\n",
                   known ? "no value for the" : "unknown", argv[i]);
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    if (name == "--probe") {
      options.probe = value;
    } else if (name == "--scene") {
      options.window.scene = value;
    } else if (!WindowOptions::ReadCount(value, 1, WindowOptions::kMaxPerSide, options.window.perSide)) {
      // The index has already moved on, so argv[i] is the value.
      std::fprintf(stderr, "stickcrowns: --per-side needs a whole number from 1 to %d, not '%s'\n",
                   WindowOptions::kMaxPerSide, argv[i]);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace app
