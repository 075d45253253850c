/*
 * Checks which command lines WebOptions::Parse accepts and what it stores from them. ParsePage
 * turns a list of words into an argv, and the tests look at the optional it returns: filled for a
 * good line, empty for a refused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/web/WebOptions.h"

namespace {

using app::WebOptions;

std::optional<WebOptions> ParsePage(std::vector<std::string> words) {
  // The first word stands where a program name would, so the words under test begin at argv[1].
  words.insert(words.begin(), "index");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  return WebOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(WebOptions, ReadsWhatThePageMakesOfItsAddress) {
  const auto options = ParsePage({"--scene", "Arena", "--per-side", "40", "--probe", "save:abc"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->window.scene, "Arena");
  EXPECT_EQ(options->window.perSide, 40);
  EXPECT_EQ(options->probe, "save:abc");
  const auto none = ParsePage({});
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->window.perSide, 16);
  EXPECT_TRUE(none->probe.empty());
}

TEST(WebOptions, RefusesWhatThePageNeverPasses) {
  // The first four are options that WindowOptions accepts, so sharing its fields must not let them
  // through here.
  const std::vector<std::vector<std::string>> lines = {
      {"--screenshot", "shot.png"}, {"--software"},         {"--frames", "3"},      {"--help"},
      {"Arena"},                    {"--probe"},            {"--scene"},            {"--per-side", "0"},
      {"--per-side", "5001"},       {"--per-side", "many"}, {"--per-side", "-1"},
  };
  for (const std::vector<std::string>& line : lines) {
    EXPECT_FALSE(ParsePage(line).has_value()) << line.front();
  }
}

}  // namespace
