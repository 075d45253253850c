#include "app/window/WindowOptions.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace app {

const char* WindowOptions::Usage() {
  return "usage: stickcrowns [--scene NAME [--per-side N]] [--screenshot FILE [--frames N]] [--software]";
}

std::optional<WindowOptions> WindowOptions::Parse(int argc, char** argv) {
  WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--software") {
      options.software = true;
    } else if (arg == "--scene" && hasValue) {
      options.scene = argv[++i];
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshotPath = argv[++i];
    } else if (arg == "--per-side" && hasValue) {
      const std::string_view value = argv[++i];
      int perSide = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), perSide);
      if (ec != std::errc() || end != value.data() + value.size() || perSide < 1 || perSide > 5000) {
        std::fprintf(stderr, "stickcrowns: --per-side needs a whole number from 1 to 5000\n%s\n", Usage());
        return std::nullopt;
      }
      options.perSide = perSide;
    } else if (arg == "--frames" && hasValue) {
      const std::string_view value = argv[++i];
      int frames = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
      if (ec != std::errc() || end != value.data() + value.size() || frames < 1 || frames > 100000) {
        std::fprintf(stderr, "stickcrowns: --frames needs a whole number from 1 to 100000\n%s\n", Usage());
        return std::nullopt;
      }
      options.frames = frames;
    } else {
      std::fprintf(stderr, "stickcrowns: unknown or incomplete option '%s'\n%s\n", argv[i], Usage());
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace app
