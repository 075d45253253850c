/*
 * Starts this same program again as a child process and captures its standard output and standard
 * error through two pipes. After Start, the owner calls ReadAvailable and ReadErrors until both
 * descriptors are closed, then Wait for the exit code. Output gathers inside the object, while
 * error text is handed out chunk by chunk. Each object owns its process id and descriptors, with
 * -1 meaning none.
 */
#include "app/sim/ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sim {

// The pipes close first: waiting with them open could hang on a child blocked on a full pipe.
ChildProcess::~ChildProcess() {
  ClosePipes();
  if (m_pid > 0) Wait();
}

// Leaves -1 in the source, so its destructor neither closes these descriptors nor waits for the
// child.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)), m_out(std::exchange(other.m_out, -1)),
      m_err(std::exchange(other.m_err, -1)), m_output(std::move(other.m_output)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    ClosePipes();
    if (m_pid > 0) Wait();
    m_pid = std::exchange(other.m_pid, -1);
    m_out = std::exchange(other.m_out, -1);
    m_err = std::exchange(other.m_err, -1);
    m_output = std::move(other.m_output);
  }
  return *this;
}

bool ChildProcess::Start(const std::vector<std::string>& args) {
  int fds[2];
  int errFds[2];
  if (::pipe(fds) != 0) {
    std::fprintf(stderr, "cannot make a pipe: %s\n", std::strerror(errno));
    return false;
  }
  if (::pipe(errFds) != 0) {
    std::fprintf(stderr, "cannot make a pipe: %s\n", std::strerror(errno));
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFds[1], STDERR_FILENO);
  // The child keeps only the duplicates on its standard streams.
  for (int fd : {fds[0], fds[1], errFds[0], errFds[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::string program = "/proc/self/exe";
  std::vector<char*> argv;
  argv.push_back(program.data());
  // argv needs writable char pointers, so they point into copies that live until the spawn
  // returns.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Returns the error number itself, which is why the message uses status and not errno.
  const int status = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  ::close(errFds[1]);
  if (status != 0) {
    std::fprintf(stderr, "cannot start a child process: %s\n", std::strerror(status));
    ::close(fds[0]);
    ::close(errFds[0]);
    m_pid = -1;
    return false;
  }
  m_out = fds[0];
  m_err = errFds[0];
  return true;
}

bool ChildProcess::ReadAvailable() {
  if (m_out < 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(m_out, buffer, sizeof buffer);
  if (n > 0) {
    m_output.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // An interrupted read is not the end of the stream, so the pipe stays open and the caller tries
  // again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  Close(m_out);
  return false;
}

// True can come with an empty chunk after an interrupted read; only false means the stream is
// over.
bool ChildProcess::ReadErrors(std::string& chunk) {
  chunk.clear();
  if (m_err < 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(m_err, buffer, sizeof buffer);
  if (n > 0) {
    chunk.assign(buffer, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  Close(m_err);
  return false;
}

// Gives -1 when there is no child or a signal ended it, so a crash never looks like exit code 0.
// Clearing m_pid keeps the destructor from waiting twice.
int ChildProcess::Wait() {
  if (m_pid <= 0) return -1;
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::ClosePipes() {
  Close(m_out);
  Close(m_err);
}

void ChildProcess::Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace sim
