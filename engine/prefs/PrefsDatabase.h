#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqliteStatement.h"

struct sqlite3;

namespace engine {

// The preference file itself: one SQLite table prefs(key, kind, value) in WAL
// mode with full syncs. Internal to PreferenceStore, which keeps every value
// in memory and only comes here to load at open and to commit on flush.
class PrefsDatabase {
 public:
  enum class Status {
    Opened,
    Unreadable,   // not a database, damaged, or someone else's tables: move it aside
    Unavailable,  // could not be opened or set up (permissions, I/O): leave it alone
  };
  struct OpenResult {
    Status status = Status::Unavailable;
    std::unique_ptr<PrefsDatabase> database;  // set when Opened
    PrefMap values;                           // every readable row; for a damaged file, what could be read
    std::string reason;                       // why it is not Opened
  };
  struct CommitResult {
    bool ok = false;
    std::string error;
  };

  // Checks the file before anything is written to it, so a file that fails
  // the checks still holds its original bytes. A missing file is created.
  static OpenResult Open(const std::filesystem::path& file);

  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;
  explicit PrefsDatabase(Connection db);
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase();

  // One transaction: clears the table first when clearAll, then applies every
  // change. On failure nothing of it reaches the file.
  CommitResult Commit(bool clearAll, const PrefChanges& changes);
  // True when SQLite could open the file for reading only (its permissions).
  bool ReadOnly() const;
  // A complete, consistent copy of the committed store in `target` (SQLite's
  // backup API), replacing it whole: written beside it, then renamed over it.
  CommitResult BackupTo(const std::filesystem::path& target) const;

 private:
  bool PrepareStatements();
  int WriteChanges(bool clearAll, const PrefChanges& changes);
  int WriteValue(const std::string& key, const PrefValue& value);

  Connection m_db;  // declared first: statements are finalized before it closes
  SqliteStatement m_begin;
  SqliteStatement m_commit;
  SqliteStatement m_rollback;
  SqliteStatement m_deleteAll;
  SqliteStatement m_deleteKey;
  SqliteStatement m_writeValue;
};

}  // namespace engine
