/*
 * Wraps one SQLite prepared statement, which is bound and then either run to its end for reuse or
 * stepped row by row while its columns are read. Result codes go back to the caller unchanged.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// A failed prepare gives back an empty statement; the error stays on db for the caller to read.
SqliteStatement SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  SqliteStatement result;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) == SQLITE_OK) {
    result.m_statement.reset(raw);
  } else {
    sqlite3_finalize(raw);
  }
  return result;
}

int SqliteStatement::BindInt(int index, long long value) { return sqlite3_bind_int64(m_statement.get(), index, value); }

int SqliteStatement::BindDouble(int index, double value) {
  return sqlite3_bind_double(m_statement.get(), index, value);
}

int SqliteStatement::BindText(int index, std::string_view text) {
  // A non-null pointer even for an empty view, so "" is stored as text rather than NULL.
  const char* data = text.empty() ? "" : text.data();
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive the Run
  // that follows.
  return sqlite3_bind_text64(m_statement.get(), index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::Step() { return sqlite3_step(m_statement.get()); }

int SqliteStatement::Run() {
  int rc = Step();
  while (rc == SQLITE_ROW) rc = Step();
  // Resetting lets the statement be bound again and drops the pointers BindText left; rc already
  // holds the outcome.
  Reset();
  return rc;
}

void SqliteStatement::Reset() {
  sqlite3_reset(m_statement.get());
  sqlite3_clear_bindings(m_statement.get());
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(m_statement.get(), column); }

long long SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(m_statement.get(), column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(m_statement.get(), column); }

// The view points into SQLite's memory and dies at the next Step or Reset; NULL reads as empty.
std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(m_statement.get(), column))};
}

}  // namespace engine
