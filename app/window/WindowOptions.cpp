/*
 * Builds a command-line parser whose options write straight into a WindowOptions, then either runs
 * it or prints its help. MakeParser binds references to the caller's struct, so that struct must
 * stay alive while the parser is used. Parse and Usage share MakeParser, which keeps the accepted
 * options and the help text in step.
 */
#include "app/window/WindowOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <memory>

namespace app {
namespace {

void AddCount(CLI::App& parser, const std::string& name, int& value, int max, const std::string& description) {
  parser
      .add_option_function<std::string>(
          name,
          [&value, name, max](const std::string& text) {
            // The option is taken as text so that ReadCount's stricter rule decides: "+5" and "0"
            // both become a parse error, and value keeps its default.
            if (!WindowOptions::ReadCount(text, 1, max, value)) {
              throw CLI::ValidationError(name, fmt::format("needs a whole number from 1 to {}, not '{}'", max, text));
            }
          },
          description)
      ->type_name("N")
      ->default_str(std::to_string(value));
}

std::unique_ptr<CLI::App> MakeParser(WindowOptions& options) {
  auto parser = std::make_unique<CLI::App>("Stick Crowns: the game in a window.", "stickcrowns");
  parser->add_option("--scene", options.scene, "load this scene after start-up")->type_name("NAME");
  AddCount(*parser, "--per-side", options.perSide, WindowOptions::kMaxPerSide, "units on each side of the Arena fight");
  parser->add_option("--screenshot", options.screenshotPath, "save a frame as a PNG, then quit")->type_name("FILE");
  AddCount(*parser, "--frames", options.frames, WindowOptions::kMaxFrames, "frames to run before the screenshot");
  parser->add_flag("--software", options.software, "draw without the GPU")->disable_flag_override();
  return parser;
}

}  // namespace

std::optional<WindowOptions> WindowOptions::Parse(int argc, const char* const* argv) {
  WindowOptions options;
  std::unique_ptr<CLI::App> parser = MakeParser(options);
  try {
    parser->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it has to be caught first or --help would end as a
    // failure.
    options.help = true;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "stickcrowns: %s\nrun 'stickcrowns --help' for the options\n", error.what());
    return std::nullopt;
  }
  return options;
}

std::string WindowOptions::Usage() {
  // Fresh options, because the help shows each count's current value as its default.
  WindowOptions defaults;
  return MakeParser(defaults)->help();
}

}  // namespace app
