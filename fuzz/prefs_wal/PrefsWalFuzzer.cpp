// The preference file together with its write-ahead log, as a phone that died
// during a flush leaves them: the log may be cut off anywhere or hold garbage.
// The store must open, keep what was committed, and take new writes.
//
// Input: four bytes (little-endian) giving the length of the database part,
// then the database file, then the rest as the "-wal" file beside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/common/FuzzScratch.h"
#include "fuzz/common/SqliteArena.h"
#include "fuzz/common/SqliteLocalVfs.h"

namespace {

constexpr const char* kProbeKey = "PlayerGoldSaved";
constexpr int kProbeValue = 4321;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::FuzzScratch::Root() / "prefs-wal";
  return folder;
}

std::size_t DatabaseLength(std::string_view input) {
  if (input.size() < 4) return 0;
  std::size_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(input[static_cast<std::size_t>(i)]);
  return std::min(length, input.size() - 4);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SqliteArena::Install();
  fuzz::SqliteLocalVfs::Install();
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t databaseLength = DatabaseLength(input);
  const std::string_view body = input.substr(std::min<std::size_t>(4, input.size()));
  fuzz::FuzzScratch::Reset(Folder());
  const std::filesystem::path file = Folder() / "prefs.sqlite";
  std::filesystem::path wal = file;
  wal += "-wal";
  fuzz::FuzzScratch::WriteFile(file, body.substr(0, databaseLength));
  fuzz::FuzzScratch::WriteFile(wal, body.substr(databaseLength));

  bool keptFile = false;
  {
    engine::PreferenceStore store(file);
    for (const char* key : {"PlayerGoldSaved", "PlayerLevelSaved", "countOfUnitsInDeck", "formationDeckPos_0"}) {
      store.GetInt(key);
      store.GetString(key);
    }
    store.SetInt(kProbeKey, kProbeValue);
    store.DeleteKey("LastLevel");
    keptFile = store.Saving() && store.Flush() && !store.MovedAside();
  }
  if (!keptFile) return 0;
  engine::PreferenceStore reopened(file);
  if (reopened.GetInt(kProbeKey) != kProbeValue || reopened.HasKey("LastLevel")) std::abort();
  return 0;
}
