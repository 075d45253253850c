#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Runs args[0] with the arguments (no shell) and the extra environment
// ("NAME=value", overriding the inherited entry of that name), its standard
// output going to `outputFile`; returns its exit status, -1 if it did not exit.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const std::string& outputFile);

}  // namespace testing_support
