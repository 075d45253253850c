#include "app/web/WebOptions.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace app {

std::optional<WebOptions> WebOptions::Parse(int argc, char** argv) {
  WebOptions options;
  std::vector<char*> rest{argc > 0 ? argv[0] : nullptr};
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--probe") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "stickcrowns: --probe needs save:TOKEN, reload:TOKEN or read:TOKEN\n");
        return std::nullopt;
      }
      options.probe = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  auto window = WindowOptions::Parse(static_cast<int>(rest.size()), rest.data());
  if (!window) return std::nullopt;
  if (!window->screenshotPath.empty()) {
    std::fprintf(stderr, "stickcrowns: the page takes no --screenshot; the browser saves its own\n");
    return std::nullopt;
  }
  options.window = std::move(*window);
  return options;
}

}  // namespace app
