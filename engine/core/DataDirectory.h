#pragma once
#include <filesystem>

namespace engine {

// Where the player's files live: $STICKCROWNS_DATA_DIR when set, else
// $XDG_DATA_HOME/stickcrowns, else ~/.local/share/stickcrowns. Created on demand.
class DataDirectory {
 public:
  static std::filesystem::path Path();
  static void Override(std::filesystem::path path);  // tests point it at a temporary folder
  static void ClearOverride();
};

}  // namespace engine
