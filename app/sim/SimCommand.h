#pragma once
#include <string>
#include <vector>

namespace sim {

// A subcommand of stickcrowns-sim. Each lives in its own source file and
// registers itself with a static SimCommandRegistrar.
using SimCommandFn = int (*)(const std::vector<std::string>& args);

struct SimCommandInfo {
  std::string name;
  std::string usage;
  SimCommandFn run;
};

struct SimCommandRegistrar {
  SimCommandRegistrar(std::string name, std::string usage, SimCommandFn run);
};

const std::vector<SimCommandInfo>& SimCommands();

// Reads "--name value" from args; returns fallback when absent.
std::string ArgValue(const std::vector<std::string>& args, const std::string& name, const std::string& fallback = "");
bool HasFlag(const std::vector<std::string>& args, const std::string& name);
// Reads a whole decimal number; false with a message naming the option and the command otherwise.
bool ParseNumber(const std::string& text, const char* command, const char* option, double& out);
// "A,B,,C" -> {A, B, C}.
std::vector<std::string> SplitList(const std::string& list);

}  // namespace sim
