/*
 * Checks how WindowOptions::Parse reads a command line, from full use of the options down to
 * defaults, count limits and malformed input. Every test goes through ParseLine, which builds an
 * argv from plain words. A filled optional means the line was accepted, and an empty one means it
 * was refused as a whole, with no partly read options left to use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/WindowOptions.h"

namespace {

using app::WindowOptions;

std::optional<WindowOptions> ParseLine(std::vector<std::string> words) {
  words.insert(words.begin(), "stickcrowns");
  std::vector<const char*> argv;
  // The pointers belong to words, which was given its extra first entry before this loop;
  // inserting later could move the strings and leave argv dangling.
  for (const std::string& word : words) argv.push_back(word.c_str());
  return WindowOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(WindowOptions, ReadsEachOptionIntoItsField) {
  const auto options = ParseLine({"--scene", "Arena", "--per-side", "40", "--screenshot", "shot.png", "--frames",
                                  "120", "--software"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->scene, "Arena");
  EXPECT_EQ(options->perSide, 40);
  EXPECT_EQ(options->screenshotPath, "shot.png");
  EXPECT_EQ(options->frames, 120);
  EXPECT_TRUE(options->software);
  EXPECT_FALSE(options->help);
}

TEST(WindowOptions, NothingGivenKeepsTheDefaultsAndHelpAsksForTheUsage) {
  // An empty line is valid: it still yields options, holding the defaults checked below.
  const auto none = ParseLine({});
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->scene, "");
  EXPECT_EQ(none->perSide, 16);
  EXPECT_EQ(none->frames, 60);
  EXPECT_FALSE(none->software);
  for (const char* help : {"--help", "-h"}) {
    const auto asked = ParseLine({help});
    // Asking for help counts as a successful parse, so the caller tells it from a refused line by
    // the help field.
    ASSERT_TRUE(asked.has_value()) << help;
    EXPECT_TRUE(asked->help) << help;
  }
  const std::string usage = WindowOptions::Usage();
  // An option added to the parser should be added here too, so that the usage text keeps up with
  // it.
  for (const char* option : {"--scene", "--per-side", "--screenshot", "--frames", "--software", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option << " is in the usage";
  }
}

TEST(WindowOptions, ABoundaryCountIsTakenAndOneOutsideIsNot) {
  struct Case {
    const char* option;
    const char* value;
    bool taken;
  };
  // Both ends of each range are tried with their outer neighbours: 1 to 5000 for --per-side and 1
  // to 100000 for --frames.
  const Case cases[] = {
      {"--per-side", "1", true},      {"--per-side", "5000", true},   {"--per-side", "0", false},
      {"--per-side", "5001", false},  {"--frames", "1", true},        {"--frames", "100000", true},
      {"--frames", "0", false},       {"--frames", "100001", false},
  };
  for (const Case& c : cases) {
    const auto options = ParseLine({c.option, c.value});
    EXPECT_EQ(options.has_value(), c.taken) << c.option << " " << c.value;
  }
}

TEST(WindowOptions, AMalformedCommandLineIsRefused) {
  const std::vector<std::vector<std::string>> lines = {
      {"--scenes", "Arena"},          // unknown option
      {"--fullscreen"},               // unknown flag
      {"-x"},                         // unknown short option
      {"Arena"},                      // a stray argument
      {"--scene"},                    // no value
      {"--screenshot"},               // no value
      {"--frames"},                   // no value
      {"--per-side", "ten"},          // not a number
      {"--per-side", "12abc"},        // trailing text
      {"--per-side", "-3"},           // negative
      {"--per-side", "+3"},           // signed
      {"--frames", "2.5"},            // a fraction
      {"--frames", "99999999999"},    // beyond an int
      {"--frames", ""},               // empty
      {"--software=yes"},             // a flag takes no value
  };
  for (const std::vector<std::string>& line : lines) {
    // The words are joined so that a failure names the whole line, as in "--per-side 12abc".
    std::string shown;
    for (const std::string& word : line) shown += word + " ";
    EXPECT_FALSE(ParseLine(line).has_value()) << shown;
  }
}

}  // namespace
