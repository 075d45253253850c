#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The player's key-value store: ints, floats and strings over SQLite.
// Writes stay in memory until Flush, which commits every pending change in one
// transaction, so a crash keeps either all of a flush or none of it.
// A file that is not a readable store is moved aside (the player can still
// send it) and a fresh store takes its place.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();  // flushes what is pending

  // The process-wide store, opened on first use at DefaultPath().
  static PreferenceStore& Shared();
  static void OpenShared(std::filesystem::path file);
  static void CloseShared();
  static std::filesystem::path DefaultPath();  // DataDirectory::Path() / "prefs.sqlite"

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Commits pending writes; false (with a logged error) if the disk refused them.
  bool Flush();

  const std::filesystem::path& File() const { return m_file; }
  bool PendingChanges() const { return !m_pending.empty() || m_clearPending; }
  // Where the last corrupt file was moved, if this store had to start fresh.
  const std::optional<std::filesystem::path>& MovedAside() const { return m_movedAside; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Pending {
    std::optional<Value> value;  // none = delete
  };
  bool OpenDatabase();
  void LoadAll();
  void MoveAside(std::string_view reason);
  void Close();

  std::filesystem::path m_file;
  sqlite3* m_db = nullptr;  // owned; closed in Close()
  std::map<std::string, Value, std::less<>> m_values;
  std::map<std::string, Pending, std::less<>> m_pending;
  bool m_clearPending = false;
  std::optional<std::filesystem::path> m_movedAside;
};

}  // namespace engine
