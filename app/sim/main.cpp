#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/SimCommand.h"

namespace {
void PrintUsage() {
  std::printf("usage: stickcrowns-sim <command> [options]\n\ncommands:\n");
  for (const auto& c : sim::SimCommands()) std::printf("  %s %s\n", c.name.c_str(), c.usage.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return 2;
  }
  std::string command = argv[1];
  if (command == "--help" || command == "help") {
    PrintUsage();
    return 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : sim::SimCommands()) {
    if (c.name == command) return c.run(args);
  }
  std::fprintf(stderr, "stickcrowns-sim: unknown command '%s'\n", command.c_str());
  PrintUsage();
  return 2;
}
