#pragma once
#include <filesystem>

namespace engine {

// SQLite gives a new "-wal" or "-shm" file the permissions of its database.
// Opened while the database was read-only, they stay read-only after it is
// writable again, and a read-only "-shm" keeps every later connection from
// writing. Once the database is writable, this gives its side files the
// database's own permissions back.
class SideFilePermissions {
 public:
  // Number of side files whose permissions were mended.
  static int MatchDatabase(const std::filesystem::path& database);
};

}  // namespace engine
