/*
 * Gates three log calls behind one switch. A value given to SetEnabled wins over the environment
 * variable, which is read once, on the first check made without such a value.
 */
#include "game/core/EditorDebug.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace game {
namespace {
std::optional<bool>& Forced() {
  static std::optional<bool> forced;
  return forced;
}
}  // namespace

bool EditorDebug::Enabled() {
  if (Forced()) return *Forced();
  static const bool fromEnvironment = [] {
    const char* flag = std::getenv("STICKCROWNS_DEV_LOG");
    // Unset, empty and exactly "0" mean off; other text, even "false", turns the log on.
    return flag && *flag && std::string_view(flag) != "0";
  }();
  return fromEnvironment;
}

void EditorDebug::SetEnabled(bool enabled) { Forced() = enabled; }

void EditorDebug::Log(std::string_view message, const engine::GameObject* context) {
  if (Enabled()) engine::Log::Info(message, context);
}
void EditorDebug::LogWarning(std::string_view message, const engine::GameObject* context) {
  if (Enabled()) engine::Log::Warning(message, context);
}
void EditorDebug::LogError(std::string_view message, const engine::GameObject* context) {
  if (Enabled()) engine::Log::Error(message, context);
}

}  // namespace game
