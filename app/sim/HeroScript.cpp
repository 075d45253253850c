/*
 * Turns script text into timed hero orders, one line at a time, stopping at the first fault with a
 * message that gives the line number. Each word is read from a stream over its own line, so an
 * order cannot run on into the next one. Blank and comment lines yield no order but still count
 * towards the line number.
 */
#include "app/sim/HeroScript.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "app/sim/SimOptions.h"

namespace sim {
namespace {

// False both when no word is left and when the word is not plain decimal text in full.
bool ReadNumber(std::istringstream& words, double& out) {
  std::string word;
  return static_cast<bool>(words >> word) && ParseDecimal(word, out);
}

}  // namespace

bool ParseHeroScript(const std::string& text, std::vector<game::BattleRun::Options::HeroOrder>& orders,
                     std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0.0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first.front() == '#') continue;
    std::istringstream time(first);
    double seconds = 0.0;
    // Equal times are accepted: after an order at 0.5, another at 0.5 passes and one at 0.4 fails.
    if (!ReadNumber(time, seconds) || seconds < 0.0 || seconds < last) {
      error = fmt::format("line {}: '{}' is no time at or after the previous order's", number, first);
      return false;
    }
    last = seconds;
    std::string verb;
    words >> verb;
    game::BattleRun::Options::HeroOrder order;
    order.seconds = static_cast<float>(seconds);
    if (verb == "attack") {
      order.attack = true;
    } else if (verb == "stick") {
      double x = 0.0, y = 0.0;
      if (!ReadNumber(words, x) || !ReadNumber(words, y) || std::fabs(x) > 1.0 || std::fabs(y) > 1.0) {
        error = fmt::format("line {}: a stick needs x and y, each from -1 to 1", number);
        return false;
      }
      order.stick = {static_cast<float>(x), static_cast<float>(y)};
    } else {
      error = fmt::format("line {}: '{}' is neither 'stick' nor 'attack'", number, verb);
      return false;
    }
    std::string extra;
    if (words >> extra) {
      error = fmt::format("line {}: unexpected '{}'", number, extra);
      return false;
    }
    // Appended as soon as its line is sound, so after a false answer `orders` still holds those
    // from the lines before the fault.
    orders.push_back(order);
  }
  return true;
}

}  // namespace sim
