#pragma once
#include <optional>
#include <string>

namespace app {

// Command line of the window app.
struct WindowOptions {
  std::string scene;           // --scene NAME: load this scene after start-up
  std::string screenshotPath;  // --screenshot FILE: save a frame, then quit
  int frames = 60;             // --frames N: frames to run before the screenshot
  int perSide = 16;            // --per-side N: each army of the "Arena" fight
  bool software = false;       // --software: no GPU renderer
  bool help = false;

  // None (with a message on stderr) for a malformed command line.
  static std::optional<WindowOptions> Parse(int argc, char** argv);
  static const char* Usage();
};

}  // namespace app
