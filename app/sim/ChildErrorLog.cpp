#include "app/sim/ChildErrorLog.h"

#include <cstdio>

namespace sim {
namespace {

// A line longer than this is taken as it is, so one runaway line cannot grow without end.
constexpr std::size_t kMaxLine = 64 * 1024;

// The log writes "[date time] [level] message".
bool IsLogLine(std::string_view line) { return line.size() > 26 && line.front() == '[' && line.find("] [") != line.npos; }
bool IsErrorLine(std::string_view line) {
  return line.find("] [error] ") != std::string_view::npos || line.find("] [critical] ") != std::string_view::npos;
}

}  // namespace

void ChildErrorLog::Feed(std::string_view chunk) {
  while (!chunk.empty()) {
    const std::size_t end = chunk.find('\n');
    if (end == std::string_view::npos) {
      m_partial.append(chunk);
      if (m_partial.size() > kMaxLine) Finish();
      return;
    }
    m_partial.append(chunk.substr(0, end));
    Line(m_partial);
    m_partial.clear();
    chunk.remove_prefix(end + 1);
  }
}

void ChildErrorLog::Finish() {
  if (!m_partial.empty()) Line(m_partial);
  m_partial.clear();
}

void ChildErrorLog::Line(std::string_view line) {
  if (IsLogLine(line)) {
    if (!IsErrorLine(line)) return;
    ++m_errors;
    if (m_firstErrors.size() < kKeptErrors) m_firstErrors.emplace_back(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace sim
