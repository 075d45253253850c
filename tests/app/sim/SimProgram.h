#pragma once
#include <string>
#include <vector>

namespace sim_test {

struct SimRun {
  int status = -1;  // exit status; -1 when killed or not started
  std::string out;
  std::string err;
};

// Runs this build's stickcrowns-sim with `args` (no shell), its standard output
// and error kept apart; `env` entries ("NAME=value") override the environment.
SimRun RunSim(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// The lines of `text`, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace sim_test
