#pragma once

namespace fuzz {

// SQLite's file layer in the fuzz build: the system's own "unix" layer for the
// files (every byte still goes to a real file the store can move aside), but
// file locks, the write-ahead log's index and syncs stay inside the process.
// A target opens one connection at a time on a scratch folder in memory, so
// the locks guard nothing and a sync keeps nothing; yet their system calls
// were half of every preference input. SQLite's log and index logic itself
// runs unchanged on the in-process index.
class SqliteLocalVfs {
 public:
  // Call after SqliteArena::Install (registering starts SQLite up). False, with
  // a message on stderr, when the "unix" layer is missing: the target then runs
  // on it as before, only slower.
  static bool Install();
};

}  // namespace fuzz
