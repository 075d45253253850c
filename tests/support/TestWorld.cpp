/*
 * Supports tests with log recording, scratch folders and a repeatable engine clock, where
 * constructors set up and destructors undo.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace testing_support {

LogCapture::LogCapture() {
  // The callback holds `this`, so the object must stay at one address until the destructor removes
  // the observer.
  m_id = engine::Log::AddObserver([this](const engine::LogRecord& r) { m_records.push_back(r); });
}

LogCapture::~LogCapture() { engine::Log::RemoveObserver(m_id); }

int LogCapture::Count(engine::LogLevel level) const {
  return static_cast<int>(
      std::count_if(m_records.begin(), m_records.end(), [level](const auto& r) { return r.level == level; }));
}

bool LogCapture::Contains(const std::string& text, engine::LogLevel level) const {
  return std::any_of(m_records.begin(), m_records.end(), [&](const engine::LogRecord& r) {
    return r.level == level && r.message.find(text) != std::string::npos;
  });
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent runs and the counter separates folders within one run.
  m_path = std::filesystem::temp_directory_path() /
           ("stickcrowns-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_path, ec);
}

TestWorld::TestWorld() { engine::Random::Seed(12345); }

void TestWorld::StepSeconds(float seconds, float dt) {
  // A partial frame rounds up: 0.25 s at 0.1 gives 3 frames. The small offset stops float error
  // from turning 60.00001 into 61.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  engine.StepFrames(frames, dt);
}

}  // namespace testing_support
