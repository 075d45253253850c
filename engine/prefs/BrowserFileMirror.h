#pragma once
#include <filesystem>

namespace engine {

// In the browser build the file system lives in memory and is gone on reload,
// so the preference file is copied whole into the page's localStorage after
// each commit and written back before the store opens. localStorage writes are
// synchronous: once Save returns true the copy survives a reload, or the tab
// closing at once, which IndexedDB's asynchronous sync could not promise.
// Desktop builds keep their files on disk: every call is a no-op that succeeds.
class BrowserFileMirror {
 public:
  // True in the browser build.
  static bool Active();
  // Writes the stored copy to `file` unless the file already exists. False,
  // with a logged error, when a copy exists but could not be written out.
  static bool Restore(const std::filesystem::path& file);
  // Stores the file's current bytes (a missing file removes the copy). False,
  // with a logged error, when the file could not be read or storage refused it.
  static bool Save(const std::filesystem::path& file);
};

}  // namespace engine
