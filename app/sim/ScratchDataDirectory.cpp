/*
 * Points the engine's data directory at another folder for the life of an object and clears that
 * override at the end. The scratch path depends only on the process id, so two scratch objects
 * alive at once would share one folder, and the first destroyed would remove it.
 */
#include "app/sim/ScratchDataDirectory.h"

#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"

namespace sim {

ScratchDataDirectory::ScratchDataDirectory()
    : m_path(std::filesystem::temp_directory_path() / ("stickcrowns-sim-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(m_path);
  engine::DataDirectory::Override(m_path);
}

// The delegated constructor has already made and selected the scratch folder; a named player
// folder then replaces it.
ScratchDataDirectory::ScratchDataDirectory(const std::string& playerFolder) : ScratchDataDirectory() {
  if (playerFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
  m_path = playerFolder;
  // Keeps the destructor from deleting the player's own folder.
  m_remove = false;
  engine::DataDirectory::Override(m_path);
}

ScratchDataDirectory::~ScratchDataDirectory() {
  engine::PreferenceStore::CloseShared();  // its file is about to go
  engine::DataDirectory::ClearOverride();
  if (!m_remove) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace sim
