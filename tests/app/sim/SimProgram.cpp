/*
 * Starts a program as a child process and hands back its exit status and what it wrote. RunSim
 * builds the arguments and environment, spawns the child with descriptors 1 and 2 going to two
 * files in a temporary directory, waits for it to end, then reads both files into the result.
 * Files rather than pipes let the child write freely while the parent just waits.
 */
#include "tests/app/sim/SimProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace sim_test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries(overrides);
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // The '=' stays in the name, so an override "PATH=/x" replaces "PATH=/bin" but leaves
    // "PATHS=1" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool overridden = false;
    for (const std::string& o : overrides) overridden = overridden || o.compare(0, name.size(), name) == 0;
    if (!overridden) entries.push_back(entry);
  }
  return entries;
}

}  // namespace

SimRun RunSim(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  // The process id keeps test processes running at once apart; calls within one process share the
  // directory, so they must not overlap.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sim-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string outFile = (dir / "out").string(), errFile = (dir / "err").string();
  std::vector<std::string> argStrings = {STICKCROWNS_SIM};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into argStrings, which must not change until the spawn is done.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = Environment(env);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  SimRun run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int status = 0;
    // A child ended by a signal fails WIFEXITED, which leaves status at -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  std::filesystem::remove_all(dir);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

}  // namespace sim_test
