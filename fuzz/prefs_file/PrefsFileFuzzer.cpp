// The bytes of the player's preference file as a dying phone or a hand edit may
// leave them, opened the way start-up opens it. Whatever the bytes, the store
// opens (the file itself or a fresh one after moving it aside), reads give
// values or defaults, and a value written and flushed reads back after a reopen.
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
constexpr int kProbeValue = 1234;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::FuzzScratch::Root() / "prefs";
  return folder;
}

// The keys of the profile, the deck and the tutorial, read with each kind.
void ReadProfileKeys(const engine::PreferenceStore& store) {
  for (const char* key : {"PlayerGoldSaved", "PlayerLevelSaved", "countOfUnitsInDeck", "formationDeckUnit_0",
                          "formationDeckPos_0", "LastLevel", "TutorialStage", ""}) {
    store.GetInt(key, -1);
    store.GetFloat(key, -1.f);
    store.GetString(key, "none");
    store.HasKey(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SqliteArena::Install();
  fuzz::SqliteLocalVfs::Install();
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzScratch::Reset(Folder());
  const std::filesystem::path file = Folder() / "prefs.sqlite";
  fuzz::FuzzScratch::WriteFile(file, fuzz::AsText(data, size));
  bool keptFile = false;
  {
    engine::PreferenceStore store(file);
    ReadProfileKeys(store);
    store.SetInt(kProbeKey, kProbeValue);
    store.SetString("formationDeckPos_0", "1.5;-2.25");
    store.DeleteKey("LastLevel");
    keptFile = store.Saving() && store.Flush() && !store.MovedAside();
  }
  // A fresh store after a move is our own file; the input's own file, once
  // accepted, must take writes and deletes like a sound one.
  if (!keptFile) return 0;
  engine::PreferenceStore reopened(file);
  if (reopened.GetInt(kProbeKey) != kProbeValue || reopened.HasKey("LastLevel")) std::abort();
  return 0;
}
