#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The development log: silent unless STICKCROWNS_DEV_LOG is set (or Enable is called).
class EditorDebug {
 public:
  static void Log(std::string_view message, const engine::GameObject* context = nullptr);
  static void LogWarning(std::string_view message, const engine::GameObject* context = nullptr);
  static void LogError(std::string_view message, const engine::GameObject* context = nullptr);
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace game
