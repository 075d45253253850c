#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace sim {

// A copy of this program run with other arguments, its standard output and
// standard error read through pipes of their own. No shell is involved: the
// arguments reach the child as they are.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts /proc/self/exe with `args` (not counting the program name). False when it cannot start.
  bool Start(const std::vector<std::string>& args);
  bool Running() const { return m_pid > 0; }
  // The read end of the child's output, for poll(); -1 once it closed.
  int OutputFd() const { return m_out; }
  // The read end of the child's standard error; -1 once it closed.
  int ErrorFd() const { return m_err; }
  // Reads what is there; false at the end of the output (the pipe then closes).
  bool ReadAvailable();
  // Reads what the child wrote to standard error into `chunk`; false at its end (the pipe then closes).
  bool ReadErrors(std::string& chunk);
  // Waits for the child to end (after its pipes closed); its exit status, or -1 if it was killed.
  int Wait();
  const std::string& Output() const { return m_output; }

 private:
  void ClosePipes();
  static void Close(int& fd);

  pid_t m_pid = -1;
  int m_out = -1;
  int m_err = -1;
  std::string m_output;
};

}  // namespace sim
