#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The standard error of one battle process: the errors it logged are counted
// and the first few kept for the parent to show; a line that is not the log's
// (a sanitizer's report, a crash message) is passed through to our standard
// error at once, whole; the log's other lines are dropped.
class ChildErrorLog {
 public:
  static constexpr std::size_t kKeptErrors = 3;

  void Feed(std::string_view chunk);
  // The end of the stream: a last line without a line break counts too.
  void Finish();
  int Errors() const { return m_errors; }
  const std::vector<std::string>& FirstErrors() const { return m_firstErrors; }

 private:
  void Line(std::string_view line);

  std::string m_partial;
  int m_errors = 0;
  std::vector<std::string> m_firstErrors;
};

}  // namespace sim
