#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/web/WebHost.h"
#include "app/web/WebOptions.h"

namespace {

// Lives for the page: main returns to the browser, which then calls Frame.
std::unique_ptr<app::WebHost>& Host() {
  static std::unique_ptr<app::WebHost> host;
  return host;
}

void Frame() {
  if (!Host()->Frame()) emscripten_cancel_main_loop();
}

}  // namespace

int main(int argc, char** argv) {
  auto options = app::WebOptions::Parse(argc, argv);
  if (!options) return 2;
  Host() = std::make_unique<app::WebHost>(std::move(*options));
  if (!Host()->Start()) return 1;
  // 0 frames per second: the browser's animation frames pace the loop.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
