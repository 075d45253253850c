/*
 * Starts an X server as a child process and learns its display number through a pipe. Start spawns
 * the program and ReadDisplayNumber waits for the line it writes; only a complete number sets the
 * display, which is what Running goes by. Failures leave a reason in m_error, to which the
 * constructor adds the server's log. The destructor ends the child and waits for it.
 */
#include "tests/support/PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

constexpr int kStartTimeoutMs = 30000;  // a loaded machine may take a while

std::string LogText(const std::string& logFile) {
  std::ifstream in(logFile);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PrivateXServer::PrivateXServer(const std::string& program, const std::string& logFile) {
  Start(program, logFile);
  if (!Running()) m_error += "\nits log:\n" + LogText(logFile);
}

PrivateXServer::~PrivateXServer() {
  // Without a child the pid is -1, and kill would take that as every process it may signal.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void PrivateXServer::Start(const std::string& program, const std::string& logFile) {
  int ready[2];
  if (pipe(ready) != 0) {
    m_error = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  // The read end stays out of the child. The write end is left inheritable, because the server is
  // given its number and writes to it.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(ready[1]);
  std::vector<std::string> args = {program, "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Runs after stdout has been opened on the log, so stderr goes to the same file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must go; while it is open, a server that dies would not show up as
  // end of file in the read.
  close(ready[1]);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    m_pid = -1;
    m_error = program + " did not start: " + std::strerror(spawned);
    close(ready[0]);
    return;
  }
  const std::string number = ReadDisplayNumber(ready[0]);
  close(ready[0]);
  if (!number.empty()) m_display = ":" + number;
}

std::string PrivateXServer::ReadDisplayNumber(int fd) {
  std::string number;
  pollfd wait{fd, POLLIN, 0};
  while (true) {
    const int polled = poll(&wait, 1, kStartTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      m_error = "Xvfb gave no display within " + std::to_string(kStartTimeoutMs / 1000) + " s";
      return {};
    }
    char c = 0;
    const ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the write end was closed before the line was complete.
    if (got <= 0) {
      m_error = "Xvfb ended before it took connections";
      return {};
    }
    // The newline marks the number as whole: "12" and a newline become display ":12".
    if (c == '\n') return number;
    if (c < '0' || c > '9') {
      m_error = "Xvfb wrote '" + number + c + "' for its display";
      return {};
    }
    number += c;
  }
}

}  // namespace testing_support
