#pragma once
#include <filesystem>
#include <string>

namespace sim {

// Simulated games must not touch the player's saved data: while this lives,
// everything they might write goes to a folder of its own (one per process),
// removed at the end.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory();
  // A player's data folder instead (none: a scratch one): used, never removed.
  explicit ScratchDataDirectory(const std::string& playerFolder);
  ~ScratchDataDirectory();
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

 private:
  std::filesystem::path m_path;
  bool m_remove = true;
};

}  // namespace sim
