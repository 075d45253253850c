#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testing_support {

// Records every log line while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogRecord>& Records() const { return m_records; }
  int Count(engine::LogLevel level) const;
  bool Contains(const std::string& text, engine::LogLevel level = engine::LogLevel::Error) const;
  void Clear() { m_records.clear(); }

 private:
  std::vector<engine::LogRecord> m_records;
  int m_id;
};

// A fresh temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A headless engine stepped by hand at a fixed delta, with a seeded generator.
class TestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  TestWorld();
  void Step(int frames = 1, float dt = kFrame) { engine.StepFrames(frames, dt); }
  void StepSeconds(float seconds, float dt = kFrame);
  engine::GameObject& Create(const std::string& name) { return engine::GameObject::Create(name); }

  engine::Engine engine;
};

}  // namespace testing_support
