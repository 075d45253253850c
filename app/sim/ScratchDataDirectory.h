#pragma once
#include <filesystem>

namespace sim {

// Simulated games must not touch the player's saved data: while this lives,
// everything they might write goes to a folder of its own (one per process),
// removed at the end.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory();
  ~ScratchDataDirectory();
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

 private:
  std::filesystem::path m_path;
};

}  // namespace sim
