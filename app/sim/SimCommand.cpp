#include "app/sim/SimCommand.h"

#include <algorithm>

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

}  // namespace sim
