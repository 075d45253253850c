/*
 * Picks the folder for the player's files and creates it when it is missing. The choice is made
 * afresh on each Path call, so a changed override or environment variable takes effect at once.
 */
#include "engine/core/DataDirectory.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<std::filesystem::path>& OverridePath() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::filesystem::path Choose() {
  if (OverridePath()) return *OverridePath();
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* dir = std::getenv("STICKCROWNS_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stickcrowns";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "stickcrowns";
  }
  return std::filesystem::current_path() / "stickcrowns-data";
}
}  // namespace

std::filesystem::path DataDirectory::Path() {
  std::filesystem::path path = Choose();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // A failure is only logged: the caller still gets the path, and its own file access will then
  // fail.
  if (ec) Log::Error(fmt::format("Data directory {} could not be created: {}", path.string(), ec.message()));
  return path;
}

void DataDirectory::Override(std::filesystem::path path) { OverridePath() = std::move(path); }
void DataDirectory::ClearOverride() { OverridePath().reset(); }

}  // namespace engine
