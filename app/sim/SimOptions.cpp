/*
 * Declares the options that commands share, with strict parsing and errors that name the option.
 * The number and list helpers take the text as a string, check it in a callback and only then
 * write to the caller's variable. That variable is captured by reference, so it must outlive the
 * parse. An option that is not given leaves it untouched, so defaults belong in the variable
 * before the helper is called. A ValidationError thrown here reaches RunSimulator as a parse
 * error.
 */
#include "app/sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/sim/SimCommand.h"
#include "game/core/SettingsLoader.h"

namespace sim {
namespace {

// strtod also takes hexadecimal, "inf" and "nan": only plain decimal text gets that far.
bool LooksDecimal(std::string_view text) {
  // An empty string would pass the loop below, as it has no character to refuse.
  if (text.empty()) return false;
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    if (!allowed) return false;
  }
  return true;
}

// Null cards are skipped, so the list can be shorter than the settings' own.
std::vector<std::string> CardKeys() {
  std::vector<std::string> keys;
  for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().UnitCards) {
    if (card) keys.push_back(card->unitNameKey);
  }
  return keys;
}

// Shared by the signed and the unsigned 64-bit overload; the bounds have the value's own type, so
// nothing is converted when they are compared.
template <class T>
CLI::Option* AddBoundedWholeNumber(CLI::App& command, const std::string& name, T& value,
                                   const std::string& description, T min, T max) {
  CLI::Option* option = command.add_option_function<std::string>(
      name,
      [&value, name, min, max](const std::string& text) {
        // Parsed into a local first, so refused text leaves the caller's value as it was.
        T parsed{};
        if (!ParseWholeNumber(text, parsed)) {
          throw CLI::ValidationError(name, fmt::format("needs a whole number from {} to {}, not '{}'", min, max, text));
        }
        if (parsed < min || parsed > max) {
          throw CLI::ValidationError(name, fmt::format("must be from {} to {}, not {}", min, max, text));
        }
        value = parsed;
      },
      description);
  // The default is copied as text at this moment and only feeds the help; changing the value later
  // would not change what is shown.
  option->type_name("N")->default_str(std::to_string(value));
  return option;
}

}  // namespace

// `out` is written only on success. The character filter comes first, then strtod has to use up
// the whole text.
bool ParseDecimal(std::string_view text, double& out) {
  if (!LooksDecimal(text)) return false;
  // strtod needs a terminating null character, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would make a good
  // number fail.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // The end check refuses text that is only partly a number: "1.5e" passes the filter, but strtod
  // stops at the "e". ERANGE refuses values too large for a double, such as "1e999".
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, std::uint64_t& value,
                            const std::string& description, std::uint64_t min, std::uint64_t max) {
  return AddBoundedWholeNumber(command, name, value, description, min, max);
}

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, int& value, const std::string& description,
                            int min, int max) {
  return AddBoundedWholeNumber(command, name, value, description, min, max);
}

CLI::Option* AddSeconds(CLI::App& command, const std::string& name, float& value, const std::string& description,
                        float min, float max, bool minExcluded) {
  // Built once and captured, so both error messages below describe the same limits.
  const std::string range = fmt::format("{} {} and at most {}", minExcluded ? "above" : "at least", min, max);
  CLI::Option* option = command.add_option_function<std::string>(
      name,
      [&value, name, min, max, minExcluded, range](const std::string& text) {
        double parsed = 0.0;
        if (!ParseDecimal(text, parsed)) {
          throw CLI::ValidationError(name, fmt::format("needs a number of seconds {}, not '{}'", range, text));
        }
        // With a minimum of 0, the text "0" is refused when the minimum is excluded and accepted
        // when it is not. The maximum itself is accepted in both cases.
        const bool tooLow = minExcluded ? parsed <= min : parsed < min;
        if (tooLow || parsed > max) {
          throw CLI::ValidationError(name, fmt::format("must be {} seconds, not {}", range, text));
        }
        value = static_cast<float>(parsed);
      },
      description);
  option->type_name("SECONDS")->default_str(fmt::format("{}", value));
  return option;
}

CLI::Option* AddCardList(CLI::App& command, const std::string& name, std::vector<std::string>& keys,
                         const std::string& description) {
  CLI::Option* option = command.add_option_function<std::string>(
      name,
      [&keys, name](const std::string& text) {
        // The cards are looked up when the option is parsed, not when it is declared, so commands
        // run without this option do not read the settings here.
        const std::vector<std::string> known = CardKeys();
        std::vector<std::string> chosen = SplitList(text);
        // Text made only of commas splits into nothing and ends here.
        if (chosen.empty()) throw CLI::ValidationError(name, "needs at least one card key");
        for (const std::string& key : chosen) {
          if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw CLI::ValidationError(name,
                                       fmt::format("no card '{}' (cards: {})", key, fmt::join(known, ", ")));
          }
        }
        // Replaces the whole list, and only once every key is known. Order and repeated keys are
        // kept as typed.
        keys = std::move(chosen);
      },
      description);
  option->type_name("K1,K2,...");
  return option;
}

namespace {

// Returns the first card with this key, or null when there is none; null entries are stepped over.
game::UnitCardPtr FindCard(const std::string& key) {
  for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().UnitCards) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

// One "KEY:COUNT" entry; throws a validation error naming the option.
std::pair<std::string, int> ParseFormationEntry(const std::string& name, const std::string& entry) {
  const std::size_t colon = entry.find(':');
  // Without a colon this takes the whole entry, which does no harm because the next test refuses
  // it.
  const std::string key = entry.substr(0, colon);
  int count = 0;
  // The colon is tested first, since `colon + 1` means nothing without one. "K1:3" gives the key
  // "K1" and the count 3; "K1:0" and "K1:100" are refused.
  if (colon == std::string::npos || !ParseWholeNumber(std::string_view(entry).substr(colon + 1), count) || count < 1 ||
      count > 99) {
    throw CLI::ValidationError(name, fmt::format("needs KEY:COUNT entries with a count from 1 to 99, not '{}'", entry));
  }
  if (!FindCard(key)) {
    throw CLI::ValidationError(name, fmt::format("no card '{}' (cards: {})", key, fmt::join(CardKeys(), ", ")));
  }
  return {key, count};
}

}  // namespace

CLI::Option* AddFormation(CLI::App& command, const std::string& name,
                          std::vector<std::pair<std::string, int>>& formation, const std::string& description) {
  CLI::Option* option = command.add_option_function<std::string>(
      name,
      [&formation, name](const std::string& text) {
        std::vector<std::pair<std::string, int>> units;
        // A key named twice stays as two entries, in the order typed; the counts are not added up.
        for (const std::string& entry : SplitList(text)) units.push_back(ParseFormationEntry(name, entry));
        if (units.empty()) throw CLI::ValidationError(name, "needs at least one KEY:COUNT entry");
        // Assigned only after every entry has passed, so a fault in the last one leaves the
        // earlier formation whole.
        formation = std::move(units);
      },
      description);
  option->type_name("KEY:COUNT,...");
  return option;
}

// The folder must already exist when the command line is parsed. An empty `folder`, passed on to
// ScratchDataDirectory, selects the scratch folder.
CLI::Option* AddDataDir(CLI::App& command, std::string& folder) {
  return command.add_option("--data-dir", folder, "play on this data folder of the player's (default: a scratch folder)")
      ->check(CLI::ExistingDirectory)
      ->type_name("DIR");
}

CLI::Option* AddSeed(CLI::App& command, std::uint64_t& seed) {
  // The seed's type picks the unsigned overload, whose default bounds apply.
  return AddWholeNumber(command, "--seed", seed, "seed of the game's random numbers, any unsigned 64-bit number");
}

CLI::Option* AddOnOff(CLI::App& command, const std::string& name, bool& value, const std::string& description) {
  return command
      .add_option_function<std::string>(
          name, [&value](const std::string& text) { value = text == "on"; }, description)
      ->check(CLI::IsMember({"on", "off"}))
      ->default_str(value ? "on" : "off");
}

void AddMirrorFlags(CLI::App& command, bool& mirror, bool& sameDraws, bool& swapDraws) {
  // The option is kept so that the two flags below can require it: either one without `--mirror`
  // is a parse error.
  CLI::Option* mirrorFlag =
      command.add_flag("--mirror", mirror,
                       "the bot plays the player's army (deck, card levels, level, formation); both sides play by the "
                       "bot's rules, no lucky blocks");
  command.add_flag("--same-draws", sameDraws,
                   "with --mirror: both sides draw the same numbers, so a battle should play as its own half turn")
      ->needs(mirrorFlag);
  command.add_flag("--swap-draws", swapDraws,
                   "with --mirror: each side draws the other's numbers, so a battle should play as the half turn of "
                   "the unswapped one")
      ->needs(mirrorFlag);
}

}  // namespace sim
