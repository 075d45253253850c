#pragma once
#include <sys/types.h>

#include <string>

namespace testing_support {

// An X server of the test's own: Xvfb chooses a free display itself (-displayfd)
// and says which once it takes connections, so tests running side by side
// never race for a display or share a lock or auth file. Stopped when the
// object goes. A server that does not come up is a failure (Error() says why),
// not a reason to skip.
class PrivateXServer {
 public:
  // `program` is the Xvfb binary; `logFile` takes the server's own output.
  PrivateXServer(const std::string& program, const std::string& logFile);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Running() const { return !m_display.empty(); }
  // ":N", for the clients' DISPLAY.
  const std::string& Display() const { return m_display; }
  const std::string& Error() const { return m_error; }

 private:
  void Start(const std::string& program, const std::string& logFile);
  std::string ReadDisplayNumber(int fd);

  pid_t m_pid = -1;
  std::string m_display;
  std::string m_error;
};

}  // namespace testing_support
