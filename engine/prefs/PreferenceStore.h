#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

// The player's key-value store: ints, floats and strings over SQLite.
// Writes stay in memory until Flush, which commits every pending change in one
// transaction, so a crash keeps either all of a flush or none of it.
// A file that is not a readable store is moved aside (the player can still
// send it) and a fresh store takes its place, holding every value that could
// still be read from the damaged file. In the browser build a flush also
// copies the file into the page's storage (BrowserFileMirror), and a flush
// counts as saved only once that copy is stored.
//
// Once it is good, the store keeps a last good copy beside it ("<file>.last-good",
// SQLite's backup API): written at open when there is none, every few minutes
// of flushes, on SaveLastGood (the game calls it at the end of a battle) and
// when the store closes. A store that turns out unreadable is restored from
// that copy, the damaged file's readable values laid over it. A file that was
// read-only is retried when a flush fails, so saving resumes once it is
// writable again (its side files' permissions mended; SideFilePermissions).
//
// Every value is held in memory from open on: reads never touch the file and
// see pending writes. Each key keeps the type it was written with; reading it
// as another type gives the default and logs an error. Main thread only.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();  // flushes what is pending

  // The process-wide store, opened on first use at DefaultPath().
  static PreferenceStore& Shared();
  // Flushes and closes the shared store, then opens `file` in its place.
  static void OpenShared(std::filesystem::path file);
  // Flushes and closes the shared store; the next Shared() opens DefaultPath() again.
  static void CloseShared();
  static std::filesystem::path DefaultPath();  // DataDirectory::Path() / "prefs.sqlite"
  // SaveLastGood on the shared store; nothing when none is open (it is not opened for this).
  static void SaveSharedLastGood();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // A set replaces the key's value and its type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Commits pending writes; false (with a logged error) if the disk refused
  // them, in which case they stay pending for the next Flush.
  bool Flush();
  // Flushes, then writes the last good copy; false (logged) when it could not be written.
  bool SaveLastGood();
  static std::filesystem::path LastGoodPath(const std::filesystem::path& file);  // "<file>.last-good"

  const std::filesystem::path& File() const { return m_file; }
  bool PendingChanges() const { return !m_pending.empty() || m_clearPending || m_mirrorPending; }
  // True when this store was rebuilt from its last good copy at open.
  bool RestoredLastGood() const { return m_restoredLastGood; }
  // Where the last corrupt file was moved, if this store had to start fresh.
  const std::optional<std::filesystem::path>& MovedAside() const { return m_movedAside; }
  // False when the file could not be opened at all: values then live only in memory.
  bool Saving() const { return m_db != nullptr; }

 private:
  void Open();
  bool MoveAside(std::string_view reason);
  PrefsDatabase::OpenResult OpenLastGood(std::string_view reason, std::size_t readableValues);
  bool Reopen();
  bool Commit(std::string& error);
  void SaveLastGoodWhenDue();
  void CarryOver(PrefMap salvaged);
  bool SaveMirror();
  template <class T>
  const T* Find(std::string_view key, std::string_view askedKind) const;
  void Write(std::string_view key, PrefValue value);
  void RecordChange(std::string_view key, std::optional<PrefValue> change);

  std::filesystem::path m_file;
  std::unique_ptr<PrefsDatabase> m_db;  // null when the file could not be opened
  PrefMap m_values;                     // what is on disk with the pending changes applied
  PrefChanges m_pending;
  bool m_clearPending = false;   // DeleteAll since the last flush; applied before m_pending
  bool m_mirrorPending = false;  // committed, but the browser's copy (BrowserFileMirror) is behind
  std::optional<std::filesystem::path> m_movedAside;
  bool m_restoredLastGood = false;
  bool m_changedSinceLastGood = true;  // a first copy is written even when nothing changed
  std::chrono::steady_clock::time_point m_lastGoodAt = std::chrono::steady_clock::now();
};

}  // namespace engine
