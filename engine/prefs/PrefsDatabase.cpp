#include "engine/prefs/PrefsDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Status = PrefsDatabase::Status;

struct Failure {
  Status status;
  std::string reason;
};

Status StatusFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Status::Unreadable;
    default:
      return Status::Unavailable;
  }
}

Failure FailureFrom(sqlite3* db, int rc) { return {StatusFor(rc), sqlite3_errmsg(db)}; }

// Failure of the last prepare on db.
Failure PrepareFailure(sqlite3* db) { return FailureFrom(db, sqlite3_extended_errcode(db)); }

// The full check, not quick_check: only it compares the key index with the
// table, and a key missing from the index makes later writes and deletes miss
// its row, so a deleted value comes back at the next start.
std::optional<Failure> CheckIntegrity(sqlite3* db) {
  auto check = SqliteStatement::Prepare(db, "PRAGMA integrity_check");
  if (!check.Valid()) return PrepareFailure(db);
  int rc = check.Step();
  if (rc != SQLITE_ROW) return FailureFrom(db, rc);
  std::string_view verdict = check.ColumnText(0);
  if (verdict != "ok") return Failure{Status::Unreadable, fmt::format("integrity check failed: {}", verdict)};
  return std::nullopt;
}

struct ColumnShape {
  std::string_view name;
  bool primaryKey;
};
constexpr std::array<ColumnShape, 3> kColumns{{{"key", true}, {"kind", false}, {"value", false}}};

std::optional<Failure> CheckNoOtherTables(sqlite3* db) {
  auto count = SqliteStatement::Prepare(db, "SELECT count(*) FROM sqlite_master");
  if (!count.Valid()) return PrepareFailure(db);
  int rc = count.Step();
  if (rc != SQLITE_ROW) return FailureFrom(db, rc);
  if (count.ColumnInt(0) != 0) return Failure{Status::Unreadable, "it holds other tables than the preference table"};
  return std::nullopt;
}

struct ShapeCheck {
  std::optional<Failure> failure;
  bool tableExists = false;
};

// A file without tables is a new store; a table of another shape is not ours.
ShapeCheck CheckShape(sqlite3* db) {
  auto info = SqliteStatement::Prepare(db, "PRAGMA table_info(prefs)");
  if (!info.Valid()) return {PrepareFailure(db)};
  std::size_t columns = 0;
  bool matches = true;
  int rc = SQLITE_OK;
  while ((rc = info.Step()) == SQLITE_ROW) {
    if (columns >= kColumns.size() || info.ColumnText(1) != kColumns[columns].name ||
        (info.ColumnInt(5) != 0) != kColumns[columns].primaryKey) {
      matches = false;
    }
    ++columns;
  }
  if (rc != SQLITE_DONE) return {FailureFrom(db, rc)};
  if (columns == 0) return {CheckNoOtherTables(db)};
  if (!matches || columns != kColumns.size()) {
    return {Failure{Status::Unreadable, "its preference table has an unexpected shape"}};
  }
  return {std::nullopt, true};
}

// Adds the row's value under its key; false when the row cannot be read.
// Types are checked first: reading a column as text converts it in place.
bool AddRow(const SqliteStatement& row, PrefMap& values) {
  if (row.ColumnType(0) != SQLITE_TEXT || row.ColumnType(1) != SQLITE_INTEGER) return false;
  const long long kind = row.ColumnInt(1);
  const int type = row.ColumnType(2);
  auto add = [&](auto value) {
    values.insert_or_assign(std::string(row.ColumnText(0)), PrefValue(std::move(value)));
    return true;
  };
  if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
    long long value = row.ColumnInt(2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    return add(static_cast<int>(value));
  }
  if (kind == static_cast<int>(PrefKind::Float)) {
    if (type == SQLITE_FLOAT) return add(static_cast<float>(row.ColumnDouble(2)));
    // SQLite stores a NaN as NULL.
    if (type == SQLITE_NULL) return add(std::numeric_limits<float>::quiet_NaN());
  }
  if (kind == static_cast<int>(PrefKind::String) && type == SQLITE_TEXT) return add(std::string(row.ColumnText(2)));
  return false;
}

// A damaged row is left out (and left in the file) rather than costing the
// player every other value.
std::optional<Failure> LoadRows(sqlite3* db, const std::filesystem::path& file, PrefMap& values) {
  auto rows = SqliteStatement::Prepare(db, "SELECT key, kind, value FROM prefs");
  if (!rows.Valid()) return PrepareFailure(db);
  int rc = SQLITE_OK;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    if (AddRow(rows, values)) continue;
    Log::Error(fmt::format("Preference key \"{}\" in {} has an unreadable value; it reads as its default",
                           rows.ColumnText(0), file.string()));
  }
  if (rc != SQLITE_DONE) return FailureFrom(db, rc);
  return std::nullopt;
}

// What can still be read from a damaged file, row by row until the damage
// stops the scan; the bad rows were reported by the failed check already.
PrefMap SalvageRows(sqlite3* db) {
  PrefMap values;
  auto rows = SqliteStatement::Prepare(db, "SELECT key, kind, value FROM prefs");
  if (!rows.Valid()) return values;
  while (rows.Step() == SQLITE_ROW) AddRow(rows, values);
  return values;
}

#if STICKCROWNS_WEB_STORAGE
// The page's storage copies the main file after each commit; a WAL would keep commits outside it.
constexpr std::string_view kJournalMode = "delete";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

std::optional<Failure> RunSql(sqlite3* db, std::string_view sql) {
  auto statement = SqliteStatement::Prepare(db, sql);
  if (!statement.Valid()) return PrepareFailure(db);
  const int rc = statement.Run();
  if (rc != SQLITE_DONE) return FailureFrom(db, rc);
  return std::nullopt;
}

std::optional<Failure> Configure(sqlite3* db, const std::filesystem::path& file, bool tableExists) {
  auto journal = SqliteStatement::Prepare(db, fmt::format("PRAGMA journal_mode={}", kJournalMode));
  if (!journal.Valid()) return PrepareFailure(db);
  int rc = journal.Step();
  if (rc != SQLITE_ROW) return FailureFrom(db, rc);
  if (journal.ColumnText(0) != kJournalMode) {
    // A rollback journal still commits atomically; only concurrent readers suffer.
    Log::Warning(fmt::format("Preference file {} runs in {} journal mode, not {}", file.string(), journal.ColumnText(0),
                             kJournalMode));
  }
  if (std::optional<Failure> failure = RunSql(db, "PRAGMA synchronous=FULL")) return failure;
  if (tableExists) return std::nullopt;  // every start but the first
  return RunSql(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
}

void SetCheckpointOnClose(sqlite3* db, bool enabled) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

PrefsDatabase::OpenResult Failed(Failure failure) {
  PrefsDatabase::OpenResult result;
  result.status = failure.status;
  result.reason = std::move(failure.reason);
  return result;
}

}  // namespace

void PrefsDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  // No mutex: the store is used from the main thread only.
  int rc = sqlite3_open_v2(file.string().c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return Failed({Status::Unavailable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)});
  sqlite3_extended_result_codes(raw, 1);
  // Until the file has passed its checks, closing must not fold a WAL into it.
  SetCheckpointOnClose(raw, false);

  if (std::optional<Failure> damage = CheckIntegrity(raw)) {
    OpenResult damaged = Failed(std::move(*damage));
    if (damaged.status == Status::Unreadable) damaged.values = SalvageRows(raw);
    return damaged;
  }

  OpenResult result;
  const ShapeCheck shape = CheckShape(raw);
  std::optional<Failure> failure = shape.failure;
  if (!failure && shape.tableExists) failure = LoadRows(raw, file, result.values);
  if (!failure) failure = Configure(raw, file, shape.tableExists);
  if (failure) return Failed(std::move(*failure));

  SetCheckpointOnClose(raw, true);
  auto database = std::make_unique<PrefsDatabase>(std::move(db));
  if (!database->PrepareStatements()) return Failed(PrepareFailure(raw));
  result.status = Status::Opened;
  result.database = std::move(database);
  return result;
}

PrefsDatabase::PrefsDatabase(Connection db) : m_db(std::move(db)) {}

PrefsDatabase::~PrefsDatabase() = default;

bool PrefsDatabase::PrepareStatements() {
  sqlite3* db = m_db.get();
  m_begin = SqliteStatement::Prepare(db, "BEGIN IMMEDIATE");
  m_commit = SqliteStatement::Prepare(db, "COMMIT");
  m_rollback = SqliteStatement::Prepare(db, "ROLLBACK");
  m_deleteAll = SqliteStatement::Prepare(db, "DELETE FROM prefs");
  m_deleteKey = SqliteStatement::Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  m_writeValue = SqliteStatement::Prepare(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)");
  return m_begin.Valid() && m_commit.Valid() && m_rollback.Valid() && m_deleteAll.Valid() && m_deleteKey.Valid() &&
         m_writeValue.Valid();
}

PrefsDatabase::CommitResult PrefsDatabase::Commit(bool clearAll, const PrefChanges& changes) {
  int rc = m_begin.Run();
  if (rc == SQLITE_DONE) rc = WriteChanges(clearAll, changes);
  if (rc == SQLITE_DONE) rc = m_commit.Run();
  if (rc == SQLITE_DONE) return {true, {}};
  CommitResult result{false, sqlite3_errmsg(m_db.get())};
  if (!sqlite3_get_autocommit(m_db.get())) m_rollback.Run();
  return result;
}

bool PrefsDatabase::ReadOnly() const { return sqlite3_db_readonly(m_db.get(), "main") == 1; }

PrefsDatabase::CommitResult PrefsDatabase::BackupTo(const std::filesystem::path& target) const {
  std::filesystem::path partial = target;
  partial += ".partial";
  std::error_code ec;
  std::filesystem::remove(partial, ec);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(partial.string().c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection copy(raw);
  if (rc != SQLITE_OK) return {false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  // No journal: a failed copy is thrown away whole, so one sync at the end is all it needs.
  sqlite3_exec(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(raw, "main", m_db.get(), "main");
  if (!backup) return {false, sqlite3_errmsg(raw)};
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
    CommitResult failed{false, sqlite3_errmsg(raw)};
    copy.reset();
    std::filesystem::remove(partial, ec);
    return failed;
  }
  copy.reset();  // closed and synced before it takes the old copy's place
  std::filesystem::rename(partial, target, ec);
  if (ec) return {false, ec.message()};
  return {true, {}};
}

int PrefsDatabase::WriteChanges(bool clearAll, const PrefChanges& changes) {
  int rc = clearAll ? m_deleteAll.Run() : SQLITE_DONE;
  for (auto it = changes.begin(); it != changes.end() && rc == SQLITE_DONE; ++it) {
    if (it->second) {
      rc = WriteValue(it->first, *it->second);
    } else {
      m_deleteKey.BindText(1, it->first);
      rc = m_deleteKey.Run();
    }
  }
  return rc;
}

int PrefsDatabase::WriteValue(const std::string& key, const PrefValue& value) {
  m_writeValue.BindText(1, key);
  m_writeValue.BindInt(2, static_cast<long long>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    m_writeValue.BindInt(3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    m_writeValue.BindDouble(3, *f);
  } else {
    m_writeValue.BindText(3, std::get<std::string>(value));
  }
  return m_writeValue.Run();
}

}  // namespace engine
