#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Moves an unreadable file out of the way under a name that no earlier move
// used ("<name>.corrupt-<UTC time>[-n]"), together with the SQLite side files
// that belong to it, so the player can still send it to us.
class CorruptFileMover {
 public:
  struct Result {
    std::filesystem::path moved;  // the file's new name
    std::string error;            // empty when the move succeeded
    bool Ok() const { return error.empty(); }
  };

  static Result MoveAside(const std::filesystem::path& file);
  // The first "<file>.corrupt-<stamp>[-n]" that is free, side files included.
  static std::filesystem::path FreeName(const std::filesystem::path& file, std::string_view stamp);
  static std::string UtcStamp();  // e.g. "20250131T235959Z"
};

}  // namespace engine
