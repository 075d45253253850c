#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace sim {

// A subcommand of stickcrowns-sim. Each lives in its own source file and
// registers itself with a static SimCommandRegistrar: a function that declares
// its options on its CLI11 subcommand, and one that runs with what they parsed.
//
// A new command is one file: an Options struct, `void Declare(CLI::App&, Options&)`,
// `int Run(const Options&)` and `SimCommandRegistrar r("name", "what it does", &Declare, &Run);`.
// A new option is one line in Declare: SimOptions' AddSeed, AddWholeNumber,
// AddSeconds or AddCardList for numbers and cards (strict, named errors), or
// CLI11's add_option / add_flag. Help, unknown options and exit 2 come with it.
using SimCommandRunner = std::function<int()>;
using SimCommandDeclarer = std::function<SimCommandRunner(CLI::App&)>;

struct SimCommandInfo {
  std::string name;
  std::string description;
  SimCommandDeclarer declare;
};

struct SimCommandRegistrar {
  SimCommandRegistrar(std::string name, std::string description, SimCommandDeclarer declare);

  // The usual shape: the options land in an `Options` value that lives as long as the command.
  template <class Options>
  SimCommandRegistrar(std::string name, std::string description, void (*declare)(CLI::App&, Options&),
                      int (*run)(const Options&))
      : SimCommandRegistrar(std::move(name), std::move(description), [declare, run](CLI::App& command) {
          auto options = std::make_shared<Options>();
          declare(command, *options);
          return SimCommandRunner([options, run] { return run(*options); });
        }) {}
};

const std::vector<SimCommandInfo>& SimCommands();

// Parses the whole command line and runs the command it names. Help prints to
// standard output and returns 0; a bad command line is named on standard error
// and returns 2.
int RunSimulator(int argc, const char* const* argv);

// "A,B,,C" -> {A, B, C}.
std::vector<std::string> SplitList(const std::string& list);

}  // namespace sim
