/*
 * Turns progression events into lines appended to a local file, then passes them on to
 * subscribers. Both public overloads build a ProgressionEvent and hand it to Write, which opens
 * the file anew for each event. Write does not test the initialised flag, so events are recorded
 * before Initialize too.
 */
#include "game/core/GameAnalytics.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"

namespace game {

void GameAnalytics::Initialize() {
  s_initialized = true;
  engine::Log::Info(fmt::format("Analytics initialised; events go to {}", EventsFile().string()));
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view name) {
  Write(ProgressionEvent{status, std::string(name), std::nullopt});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view name, int score) {
  Write(ProgressionEvent{status, std::string(name), score});
}

std::filesystem::path GameAnalytics::EventsFile() { return engine::DataDirectory::Path() / "analytics.jsonl"; }

std::string_view GameAnalytics::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    case ProgressionStatus::Undefined:
      break;
  }
  return "Undefined";
}

engine::Event<const ProgressionEvent&>& GameAnalytics::Reported() {
  static engine::Event<const ProgressionEvent&> reported;
  return reported;
}

void GameAnalytics::Write(const ProgressionEvent& event) {
  // The ordered type keeps the keys as inserted. A missing score adds no key, which keeps it
  // distinct from a score of 0.
  nlohmann::ordered_json line = {{"status", StatusName(event.status)}, {"name", event.name}};
  if (event.score) line["score"] = *event.score;
  const std::filesystem::path file = EventsFile();
  std::ofstream out(file, std::ios::app);
  // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the default
  // handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  if (!out)
    engine::Log::Error(fmt::format("Analytics event '{}' could not be written to {}", event.name, file.string()));
  // Reached after a failed write too, so subscribers still hear of the event.
  Reported().Raise(event);
}

}  // namespace game
