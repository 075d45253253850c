#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string message;
  std::string context;  // name of the offending object, empty when none
};

// The engine log, over spdlog. Messages that name an object carry its name as
// context, so a broken scene object can be found from the log line.
class Log {
 public:
  static void Info(std::string_view message, const GameObject* context = nullptr);
  static void Warning(std::string_view message, const GameObject* context = nullptr);
  static void Error(std::string_view message, const GameObject* context = nullptr);
  static void Write(LogLevel level, std::string_view message, std::string_view context);

  // Observers see every record; tests use this to check the fixed texts.
  using Observer = std::function<void(const LogRecord&)>;
  static int AddObserver(Observer observer);
  static void RemoveObserver(int id);

  // Below this level records still reach observers but are not printed.
  static void SetPrintLevel(LogLevel level);
};

}  // namespace engine
