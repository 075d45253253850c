#include "app/sim/SimCommand.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>

namespace sim {
namespace {
std::vector<SimCommandInfo>& Registry() {
  static std::vector<SimCommandInfo> commands;
  return commands;
}
}  // namespace

SimCommandRegistrar::SimCommandRegistrar(std::string name, std::string usage, SimCommandFn run) {
  Registry().push_back({std::move(name), std::move(usage), run});
}

const std::vector<SimCommandInfo>& SimCommands() { return Registry(); }

std::string ArgValue(const std::vector<std::string>& args, const std::string& name, const std::string& fallback) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) return args[i + 1];
  }
  return fallback;
}

bool HasFlag(const std::vector<std::string>& args, const std::string& name) {
  return std::find(args.begin(), args.end(), name) != args.end();
}

bool ParseNumber(const std::string& text, const char* command, const char* option, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    if (used == text.size()) return true;
  } catch (const std::exception&) {
  }
  std::fprintf(stderr, "%s: %s must be a number, got '%s'\n", command, option, text.c_str());
  return false;
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace sim
