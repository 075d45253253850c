#include "engine/prefs/SideFilePermissions.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

// Owner write is what SQLite's own copy of the mode decides on; checking the
// bits rather than access() gives the same answer whoever runs the game.
bool OwnerWritable(fs::perms perms) { return (perms & fs::perms::owner_write) != fs::perms::none; }

}  // namespace

int SideFilePermissions::MatchDatabase(const fs::path& database) {
  std::error_code ec;
  const fs::file_status main = fs::status(database, ec);
  if (ec || !fs::is_regular_file(main) || !OwnerWritable(main.permissions())) return 0;
  int mended = 0;
  for (std::string_view suffix : kSideSuffixes) {
    fs::path side = database;
    side += std::string(suffix);
    const fs::file_status status = fs::status(side, ec);
    if (ec || !fs::is_regular_file(status) || OwnerWritable(status.permissions())) continue;
    fs::permissions(side, main.permissions(), fs::perm_options::replace, ec);
    if (ec) {
      Log::Error(fmt::format("Preference side file {} is read-only and could not be made writable: {}",
                             side.string(), ec.message()));
      continue;
    }
    Log::Warning(fmt::format("Preference side file {} was read-only, left from a read-only start; writable again",
                             side.string()));
    ++mended;
  }
  return mended;
}

}  // namespace engine
