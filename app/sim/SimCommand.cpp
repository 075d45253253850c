/*
 * Gathers the registered commands, parses the command line with CLI11 and runs the one it names.
 * Registrars fill a shared list during static initialisation; RunSimulator later has each entry
 * declare its options and keeps the runner it returns. Parsing writes into the options those
 * runners hold, so declaring, parsing and running must stay in this order.
 */
#include "app/sim/SimCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>

namespace sim {
namespace {

constexpr int kBadCommandLine = 2;

std::vector<SimCommandInfo>& Registry() {
  // Created on first use, so a registrar in another source file can add to it whatever order
  // static initialisation takes.
  static std::vector<SimCommandInfo> commands;
  return commands;
}

// The subcommand the parse reached, for naming it in an error.
std::string ChosenCommand(CLI::App& app) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  return chosen.empty() ? std::string() : chosen.front()->get_name();
}

}  // namespace

SimCommandRegistrar::SimCommandRegistrar(std::string name, std::string description, SimCommandDeclarer declare) {
  Registry().push_back({std::move(name), std::move(description), std::move(declare)});
}

const std::vector<SimCommandInfo>& SimCommands() { return Registry(); }

// CLI11 calls a word that names no command an extra argument; say what it is.
bool NamesUnknownCommand(int argc, const char* const* argv) {
  // An empty command line or a leading dash, as in `--help`, is left to CLI11.
  if (argc < 2 || argv[1][0] == '-' || argv[1][0] == '\0') return false;
  for (const SimCommandInfo& info : SimCommands()) {
    if (info.name == argv[1]) return false;
  }
  std::string names;
  for (const SimCommandInfo& info : SimCommands()) names += (names.empty() ? "" : ", ") + info.name;
  std::fprintf(stderr, "stickcrowns-sim: unknown command '%s' (commands: %s)\nrun 'stickcrowns-sim --help' for them\n",
               argv[1], names.c_str());
  return true;
}

int RunSimulator(int argc, const char* const* argv) {
  if (NamesUnknownCommand(argc, argv)) return kBadCommandLine;
  CLI::App app("stickcrowns-sim: the game headless. Every command has its own --help.", "stickcrowns-sim");
  // Exactly one command is required, so a run without any is a parse error and returns 2.
  app.require_subcommand(1);
  std::map<const CLI::App*, SimCommandRunner> runners;
  for (const SimCommandInfo& info : SimCommands()) {
    CLI::App* command = app.add_subcommand(info.name, info.description);
    // The runner owns the options the parse is about to fill, so it must be kept until then.
    runners[command] = info.declare(*command);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // CLI11 derives its help requests from ParseError, so they have to be caught ahead of it or
    // help would return 2.
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    const std::string command = ChosenCommand(app);
    std::fprintf(stderr, "stickcrowns-sim%s%s: %s\nrun 'stickcrowns-sim %s--help' for the options\n",
                 command.empty() ? "" : " ", command.c_str(), error.what(),
                 command.empty() ? "" : (command + " ").c_str());
    return kBadCommandLine;
  }
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  // A successful parse guarantees one chosen command, so `front()` and `at()` both find theirs.
  return runners.at(chosen.front())();
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    // Spaces are kept: "A, B" gives "A" and " B".
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace sim
