/*
 * Runs the desktop game: options, start-up, window, scene, then the frame loop. The exit code is 2
 * for a bad command line and 1 for refused content or a window or scene that fails to open;
 * otherwise it is the window's own. With no display, start-up still runs and a hint is printed, so
 * damaged content is reported through the exit code there too.
 */
#include <cstdio>
#include <string>

#include "app/common/PresentedStartup.h"
#include "app/common/ScenePresenter.h"
#include "app/window/WindowApp.h"
#include "app/window/WindowOptions.h"
#include "engine/core/Engine.h"

namespace {

// Names the simulator next to this program, so the hint works from any build folder.
void PrintNoDisplay(const char* argv0) {
  std::string self = argv0 ? argv0 : "stickcrowns";
  std::size_t slash = self.find_last_of('/');
  // "/opt/game/stickcrowns" becomes "/opt/game/stickcrowns-sim"; without a slash the bare name is
  // used.
  std::string sim = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "stickcrowns-sim";
  std::printf(
      "Stick Crowns: no display available, so no window can open; run the headless simulator instead, e.g. "
      "%s battle --seed 1 --map \"Battle Map 1\", or %s screenshot --scene \"Battle Map 1\" --at 30 --out "
      "battle.png\n",
      sim.c_str(), sim.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  auto options = app::WindowOptions::Parse(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::printf("%s", app::WindowOptions::Usage().c_str());
    return 0;
  }

  engine::Engine engine;
  const app::StartupResult startup =
      app::RunPresentedStartup(engine, app::WindowApp::kDefaultWidth, app::WindowApp::kDefaultHeight);
  // Damaged content: the window shows the error screen, and the app ends in failure.
  const bool refused = !startup.contentProblems.empty();

  if (!app::WindowApp::DisplayAvailable()) {
    PrintNoDisplay(argc > 0 ? argv[0] : nullptr);
    return refused ? 1 : 0;
  }
  // Declared after the engine it refers to, so it is destroyed first.
  app::WindowApp window(engine, *options);
  switch (window.Open()) {
    case app::WindowApp::OpenResult::Opened:
      break;
    case app::WindowApp::OpenResult::NoDisplay:
      PrintNoDisplay(argc > 0 ? argv[0] : nullptr);
      return refused ? 1 : 0;
    case app::WindowApp::OpenResult::Failed:
      std::fputs("Stick Crowns: the window could not be opened (see the log above)\n", stderr);
      return 1;
  }
  app::ScenePresenter presenter(engine);
  // Refused content skips Show, leaving the error screen up.
  if (!refused && !presenter.Show(options->scene, options->perSide)) return 1;
  // The stepper holds a reference to presenter, so frames may run only while presenter is in
  // scope.
  window.SetStepper([&presenter](float seconds) { presenter.Step(seconds); });
  while (window.RunFrame()) window.WaitForNextFrame();
  return refused ? 1 : window.ExitCode();
}
