#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace game {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string name;
  std::optional<int> score;
};

// The game's analytics: every progression event becomes one JSON line in
// "analytics.jsonl" in the data directory, e.g.
// {"status":"Complete","name":"Battle","score":3}. Nothing leaves the device.
class GameAnalytics {
 public:
  static void Initialize();
  static bool Initialized() { return s_initialized; }
  static void NewProgressionEvent(ProgressionStatus status, std::string_view name);
  static void NewProgressionEvent(ProgressionStatus status, std::string_view name, int score);

  static std::filesystem::path EventsFile();
  static std::string_view StatusName(ProgressionStatus status);
  // Every reported event, after it was written (tests, debug overlays).
  static engine::Event<const ProgressionEvent&>& Reported();

  static void ResetForTests() { s_initialized = false; }

 private:
  static void Write(const ProgressionEvent& event);
  static inline bool s_initialized = false;
};

}  // namespace game
