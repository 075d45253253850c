#pragma once
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared SQLite statement. Values always go in through Bind*, never into
// the SQL text. Internal to the preference store.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Returns an empty statement (Valid() false) when SQLite refuses the SQL;
  // the reason is then in sqlite3_errmsg(db).
  static SqliteStatement Prepare(sqlite3* db, std::string_view sql);

  bool Valid() const { return m_statement != nullptr; }
  // Binding indices count from 1. Text and blobs are not copied: they must
  // outlive the next Step.
  int BindInt(int index, long long value);
  int BindDouble(int index, double value);
  int BindText(int index, std::string_view text);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Runs to completion and readies the statement for the next use; SQLITE_DONE on success.
  int Run();
  void Reset();

  int ColumnType(int column) const;
  long long ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string_view ColumnText(int column) const;  // valid until the next Step or Reset

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
};

}  // namespace engine
