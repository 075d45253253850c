/*
 * Sends each log message to two independent outlets: spdlog, for records at or above the print
 * level, and the registered observers, whatever that level is. The level-named calls add the
 * object's name and hand over to Write, which does the work. The observer list and print level are
 * shared without a lock, so calls are for one thread at a time.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct ObserverSlot {
  int id;
  Log::Observer observer;
};

// Built on first use, so code that logs or registers while other statics are still being set up
// finds a ready list.
std::vector<ObserverSlot>& Observers() {
  static std::vector<ObserverSlot> observers;
  return observers;
}

LogLevel& PrintLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

// Standard output carries the simulator's JSON lines, so the log goes to standard
// error. The registry owns the logger: it outlives the statics that log at exit.
// The browser keeps its console's ordinary lines.
void SendLogToStandardError() {
#if !defined(__EMSCRIPTEN__)
  static const bool sent = [] {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
    return true;
  }();
  (void)sent;
#endif
}

std::string_view NameOf(const GameObject* context) { return context ? std::string_view(context->Name()) : ""; }

}  // namespace

void Log::Info(std::string_view message, const GameObject* context) { Write(LogLevel::Info, message, NameOf(context)); }
void Log::Warning(std::string_view message, const GameObject* context) {
  Write(LogLevel::Warning, message, NameOf(context));
}
void Log::Error(std::string_view message, const GameObject* context) {
  Write(LogLevel::Error, message, NameOf(context));
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
  if (level >= PrintLevel()) {
    SendLogToStandardError();
    auto lvl = level == LogLevel::Error ? spdlog::level::err
                                        : (level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::info);
    if (context.empty()) {
      // The message goes in as an argument, not as the format, so braces in its text are printed
      // as they are.
      spdlog::log(lvl, "{}", message);
    } else {
      spdlog::log(lvl, "{} [{}]", message, context);
    }
  }
  if (Observers().empty()) return;
  LogRecord record{level, std::string(message), std::string(context)};
  // The copy also fixes who hears this record: an observer added during the loop starts with the
  // next one.
  auto snapshot = Observers();  // an observer may remove itself
  for (auto& slot : snapshot) slot.observer(record);
}

int Log::AddObserver(Observer observer) {
  static int nextId = 0;
  // Ids start at 1 and are not reused after a removal.
  Observers().push_back({++nextId, std::move(observer)});
  return nextId;
}

void Log::RemoveObserver(int id) {
  auto& obs = Observers();
  std::erase_if(obs, [id](const ObserverSlot& s) { return s.id == id; });
}

void Log::SetPrintLevel(LogLevel level) { PrintLevel() = level; }

}  // namespace engine
