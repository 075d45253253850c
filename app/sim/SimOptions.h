#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace sim {

// Option helpers for the commands. Numbers are read strictly: a whole number is
// decimal digits only (no sign for unsigned, no "0x", no fraction or exponent),
// seconds a finite decimal; anything else is an error naming the option.

// Decimal digits (and a leading '-' for signed types) that fit T, nothing else.
template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 10);
  return ec == std::errc() && end == text.data() + text.size();
}
// A finite decimal number ("12", "0.5", "2e3"); no hexadecimal, infinity or not-a-number.
bool ParseDecimal(std::string_view text, double& out);

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, std::uint64_t& value,
                            const std::string& description, std::uint64_t min = 0,
                            std::uint64_t max = std::numeric_limits<std::uint64_t>::max());
CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, int& value, const std::string& description,
                            int min, int max);
// Seconds in [min, max] (min itself excluded when `minExcluded`).
CLI::Option* AddSeconds(CLI::App& command, const std::string& name, float& value, const std::string& description,
                        float min, float max, bool minExcluded);
// A comma-separated list of card key words, checked against the game's cards once parsed.
CLI::Option* AddCardList(CLI::App& command, const std::string& name, std::vector<std::string>& keys,
                         const std::string& description);

// "on" or "off", nothing else.
CLI::Option* AddOnOff(CLI::App& command, const std::string& name, bool& value, const std::string& description);
// "KEY:COUNT,KEY:COUNT,...": units of the game's cards, checked once parsed
// (known keys, counts from 1 to 99); the battle checks the budget.
CLI::Option* AddFormation(CLI::App& command, const std::string& name,
                          std::vector<std::pair<std::string, int>>& formation, const std::string& description);
// A folder that must exist.
CLI::Option* AddDataDir(CLI::App& command, std::string& folder);

// --mirror with its two checks, --same-draws and --swap-draws, which need it.
void AddMirrorFlags(CLI::App& command, bool& mirror, bool& sameDraws, bool& swapDraws);

// A seed: any unsigned 64-bit number.
CLI::Option* AddSeed(CLI::App& command, std::uint64_t& seed);

}  // namespace sim
