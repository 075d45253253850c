#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Command line of the window app.
struct WindowOptions {
  static constexpr int kMaxFrames = 100000;
  static constexpr int kMaxPerSide = 5000;

  std::string scene;           // --scene NAME: load this scene after start-up
  std::string screenshotPath;  // --screenshot FILE: save a frame, then quit
  int frames = 60;             // --frames N: frames to run before the screenshot
  int perSide = 16;            // --per-side N: each army of the "Arena" fight
  bool software = false;       // --software: no GPU renderer
  bool help = false;

  // None (with a message on stderr naming the option) for a malformed command
  // line: an unknown option, a missing value, a number that is not a whole
  // number in its range, or a stray argument.
  static std::optional<WindowOptions> Parse(int argc, const char* const* argv);
  // The options and what they do, as --help prints them.
  static std::string Usage();

  // Decimal digits only, from min to max.
  static bool ReadCount(std::string_view text, int min, int max, int& out) {
    int value = 0;
    if (text.empty() || text.front() == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
  }
};

}  // namespace app
