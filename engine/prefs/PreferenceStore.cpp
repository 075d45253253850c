#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <utility>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/BrowserFileMirror.h"
#include "engine/prefs/CorruptFileMover.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/SideFilePermissions.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& SharedSlot() {
  static std::unique_ptr<PreferenceStore> slot = [] {
    // Statics die in the reverse order of their construction. Building the
    // log's first means the shared store still can flush, and report a
    // failure, when the process exits.
    spdlog::default_logger_raw();
    Log::RemoveObserver(0);
    return std::unique_ptr<PreferenceStore>();
  }();
  return slot;
}

// How often a playing game refreshes its last good copy.
constexpr std::chrono::minutes kLastGoodPeriod{3};

std::string_view KindName(const PrefValue& value) {
  constexpr std::string_view kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// Replaces in place when the key is known, so its string is built only for a new key.
template <class Map, class Value>
void Assign(Map& map, std::string_view key, Value value) {
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::move(value);
  } else {
    map.emplace(std::string(key), std::move(value));
  }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) { Open(); }

PreferenceStore::~PreferenceStore() {
  // The game is closing: what it leaves is the newest good state.
  if (Flush() && m_db) SaveLastGood();
}

PreferenceStore& PreferenceStore::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<PreferenceStore>(DefaultPath());
  return *slot;
}

void PreferenceStore::OpenShared(std::filesystem::path file) {
  auto& slot = SharedSlot();
  slot.reset();  // the old store flushes before the new one reads
  slot = std::make_unique<PreferenceStore>(std::move(file));
}

void PreferenceStore::CloseShared() { SharedSlot().reset(); }

void PreferenceStore::SaveSharedLastGood() {
  if (auto& slot = SharedSlot()) slot->SaveLastGood();
}

std::filesystem::path PreferenceStore::DefaultPath() { return DataDirectory::Path() / "prefs.sqlite"; }

std::filesystem::path PreferenceStore::LastGoodPath(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  copy += ".last-good";
  return copy;
}

void PreferenceStore::Open() {
  BrowserFileMirror::Restore(m_file);
  BrowserFileMirror::Restore(LastGoodPath(m_file));
  SideFilePermissions::MatchDatabase(m_file);
  auto opened = PrefsDatabase::Open(m_file);
  PrefMap salvaged;
  if (opened.status == PrefsDatabase::Status::Unreadable) {
    salvaged = std::move(opened.values);
    if (!MoveAside(opened.reason)) {
      m_values = std::move(salvaged);
      return;
    }
    opened = OpenLastGood(opened.reason, salvaged.size());
  }
  if (opened.status != PrefsDatabase::Status::Opened) {
    Log::Error(fmt::format("Preference file {} could not be opened ({}); preferences stay in memory only",
                           m_file.string(), opened.reason));
    m_values = std::move(salvaged);
    return;
  }
  m_db = std::move(opened.database);
  m_values = std::move(opened.values);
  if (m_db->ReadOnly()) {
    Log::Warning(fmt::format("Preference file {} is read-only; changes are kept and saved once it is writable again",
                             m_file.string()));
  }
  CarryOver(std::move(salvaged));
}

bool PreferenceStore::MoveAside(std::string_view reason) {
  auto move = CorruptFileMover::MoveAside(m_file);
  if (!move.Ok()) {
    // Opening a fresh file next to a journal we failed to move would let SQLite discard it.
    Log::Error(fmt::format("Preference file {} is unreadable ({}) and could not be moved aside: {}", m_file.string(),
                           reason, move.error));
    return false;
  }
  m_movedAside = move.moved;
  return true;
}

// In place of an unreadable file: its last good copy when that is sound, else a
// fresh file. Either way one error says what happened.
PrefsDatabase::OpenResult PreferenceStore::OpenLastGood(std::string_view reason, std::size_t readableValues) {
  const std::string damaged = fmt::format("Preference file {} is unreadable ({}); moved it to {} and ", m_file.string(),
                                          reason, m_movedAside ? m_movedAside->string() : std::string());
  const std::filesystem::path copy = LastGoodPath(m_file);
  std::string noCopy = "it has no last good copy";
  std::error_code ec;
  if (std::filesystem::is_regular_file(copy, ec)) {
    std::filesystem::copy_file(copy, m_file, std::filesystem::copy_options::overwrite_existing, ec);
    auto restored = ec ? PrefsDatabase::OpenResult{} : PrefsDatabase::Open(m_file);
    if (restored.status == PrefsDatabase::Status::Opened) {
      m_restoredLastGood = true;
      Log::Error(fmt::format("{}restored its last good copy {} ({} value(s)), its {} readable value(s) laid over them",
                             damaged, copy.string(), restored.values.size(), readableValues));
      return restored;
    }
    noCopy = fmt::format("its last good copy {} is unreadable too ({})", copy.string(),
                         ec ? ec.message() : restored.reason);
    restored.database.reset();
    std::filesystem::remove(m_file, ec);
  }
  Log::Error(fmt::format("{}started a fresh store with its {} readable value(s); {}", damaged, readableValues, noCopy));
  return PrefsDatabase::Open(m_file);
}

// The values a damaged file still gave go into the fresh one at once, so the
// player keeps them even if the game never flushes again.
void PreferenceStore::CarryOver(PrefMap salvaged) {
  if (salvaged.empty()) return;
  for (auto& [key, value] : salvaged) Write(key, std::move(value));
  Flush();
}

template <class T>
const T* PreferenceStore::Find(std::string_view key, std::string_view askedKind) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  Log::Error(fmt::format("Preference key \"{}\" holds a value of type {}, read as {}; using the default", key,
                         KindName(it->second), askedKind));
  return nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key, "int");
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key, "float");
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key, "string");
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
  // Recorded even for a key not in memory: the file may hold a row we could not read.
  RecordChange(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  m_values.clear();
  m_pending.clear();
  m_clearPending = true;
}

bool PreferenceStore::Flush() {
  if (!PendingChanges()) return true;
  const std::size_t changes = m_pending.size() + (m_clearPending ? 1 : 0);
  std::string error;
  if (Commit(error) || (Reopen() && Commit(error))) {
    const bool mirrored = SaveMirror();
    SaveLastGoodWhenDue();
    return mirrored;
  }
  Log::Error(fmt::format("Preferences could not be saved to {} ({}); {} change(s) kept for the next flush",
                         m_file.string(), error, changes));
  return false;
}

bool PreferenceStore::Commit(std::string& error) {
  if (!m_db) {
    error = "the file is not open";
    return false;
  }
  auto commit = m_db->Commit(m_clearPending, m_pending);
  if (!commit.ok) {
    error = std::move(commit.error);
    return false;
  }
  m_pending.clear();
  m_clearPending = false;
  m_changedSinceLastGood = true;
  return true;
}

// A file that refused a write may take one now (made writable again, its side
// files mended): a new connection sees it as it is, the values in memory stay.
bool PreferenceStore::Reopen() {
  m_db.reset();
  SideFilePermissions::MatchDatabase(m_file);
  auto opened = PrefsDatabase::Open(m_file);
  if (opened.status != PrefsDatabase::Status::Opened) return false;  // a damaged file waits for the next start
  m_db = std::move(opened.database);
  if (m_db->ReadOnly()) return false;
  Log::Info(fmt::format("Preference file {} takes writes again", m_file.string()));
  return true;
}

bool PreferenceStore::SaveLastGood() {
  Flush();
  if (!m_db) return false;
  const std::filesystem::path copy = LastGoodPath(m_file);
  std::error_code ec;
  if (!m_changedSinceLastGood && std::filesystem::exists(copy, ec)) return true;  // it holds this state already
  m_lastGoodAt = std::chrono::steady_clock::now();
  auto backup = m_db->BackupTo(copy);
  if (!backup.ok) {
    Log::Error(fmt::format("The last good copy of the preferences could not be written to {} ({})", copy.string(),
                           backup.error));
    return false;
  }
  m_changedSinceLastGood = false;
  return BrowserFileMirror::Save(copy);
}

void PreferenceStore::SaveLastGoodWhenDue() {
  if (std::chrono::steady_clock::now() - m_lastGoodAt >= kLastGoodPeriod) SaveLastGood();
}

bool PreferenceStore::SaveMirror() {
  // The commit is in the file; until the copy is stored too, the next flush retries it.
  m_mirrorPending = !BrowserFileMirror::Save(m_file);
  return !m_mirrorPending;
}

void PreferenceStore::Write(std::string_view key, PrefValue value) {
  Assign(m_values, key, value);
  RecordChange(key, std::move(value));
}

void PreferenceStore::RecordChange(std::string_view key, std::optional<PrefValue> change) {
  Assign(m_pending, key, std::move(change));
}

}  // namespace engine
