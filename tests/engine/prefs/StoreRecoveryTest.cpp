/*
 * Puts a preference store's files into bad states and checks that the next open or flush recovers.
 * The first group makes the database read-only and writable again; its steps run in a child
 * without root rights, which hands back the number of the failed step as its exit code. The second
 * group cuts the database in half and expects the store to come back from its last good copy, or
 * to start fresh when that copy is damaged too. Stores are closed before their files are altered
 * from outside, so each scope's end is part of the setup.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SideFilePermissions.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/TestWorld.h"

using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Appends to the file name itself: "prefs.sqlite" with "-wal" gives "prefs.sqlite-wal". The /
// operator would make a path below the file instead.
fs::path Side(const fs::path& file, const char* suffix) {
  fs::path side = file;
  side += suffix;
  return side;
}

// Replaces the whole mode instead of adding bits, so the result does not depend on the umask the
// file was created under.
void SetMode(const fs::path& file, fs::perms mode) { fs::permissions(file, mode, fs::perm_options::replace); }

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Read for everyone plus write for the owner, 0644; kReadOnly is 0444.
constexpr fs::perms kReadWrite = kReadOnly | fs::perms::owner_write;

// Runs `steps` in a child process as a user whom file modes bind: as root,
// modes stop no write, so the child gives up root for "nobody" first. The
// steps return 0 or the number of the step that failed (printed to stderr).
int AsUserBoundByModes(const fs::path& dir, int (*steps)(const fs::path&)) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) fs::permissions(dir, fs::perms::all, fs::perm_options::replace);  // the child's to write in
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 100 stays clear of the small step numbers.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
    ::_exit(steps(dir));
  }
  int status = 0;
  // A child ended by a signal has no exit code; -1 differs from 0 and from every step number, so
  // the test fails.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Leaves the enclosing function with the step's number, so it fits only functions that return int.
// It stands in for gtest's assertions, whose failures would stay in the child's memory.
#define STEP(n, condition)                                                  \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "step %d failed: %s\n", n, #condition);          \
      return n;                                                             \
    }                                                                       \
  } while (false)

// The reported case: a start while the file is read-only leaves "-shm" and
// "-wal" read-only too; after the file is made writable, the next start saves.
int ReadOnlyStartThenWritableAgain(const fs::path& dir) {
  const fs::path file = dir / "prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("PlayerGoldSaved", 100);
    STEP(1, store.Flush());
  }
  SetMode(file, kReadOnly);
  {
    PreferenceStore store(file);
    STEP(2, store.GetInt("PlayerGoldSaved") == 100);
    store.SetInt("PlayerGoldSaved", 200);
    STEP(3, !store.Flush());  // the file is read-only: refused, kept pending
  }
  // The read-only store is closed by now, so what follows is a new start that meets whatever files
  // it left.
  SetMode(file, kReadWrite);
  {
    PreferenceStore store(file);
    store.SetInt("PlayerGoldSaved", 300);
    STEP(4, store.Flush());
  }
  PreferenceStore reopened(file);
  STEP(5, reopened.GetInt("PlayerGoldSaved") == 300);
  return 0;
}

// The same within one session: a flush after the file became writable saves what waited.
int WritableAgainDuringASession(const fs::path& dir) {
  const fs::path file = dir / "prefs.sqlite";
  { PreferenceStore(file).SetInt("PlayerWins", 1); }
  // The temporary store above flushed and closed at the end of its statement, so the file exists
  // with PlayerWins at 1 before its mode changes.
  SetMode(file, kReadOnly);
  PreferenceStore store(file);
  store.SetInt("PlayerWins", 2);
  STEP(1, !store.Flush());
  SetMode(file, kReadWrite);
  // Same store object as in the refused flush: it must get write access again without being
  // reopened.
  STEP(2, store.Flush());
  STEP(3, !store.PendingChanges());
  PreferenceStore other(file);
  STEP(4, other.GetInt("PlayerWins") == 2);
  return 0;
}

TEST(StoreRecovery, AStoreThatWasReadOnlySavesAgainOnceWritable) {
  TempDir dir;
  EXPECT_EQ(AsUserBoundByModes(dir.Path(), &ReadOnlyStartThenWritableAgain), 0);
}

TEST(StoreRecovery, AFlushSavesOnceTheFileIsWritableAgainMidSession) {
  TempDir dir;
  EXPECT_EQ(AsUserBoundByModes(dir.Path(), &WritableAgainDuringASession), 0);
}

// What SQLite leaves after a read-only start, whoever runs the game: the modes are put right.
TEST(StoreRecovery, ReadOnlySideFilesTakeTheDatabasesModeBack) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite";
  WriteBytes(file, "");
  WriteBytes(Side(file, "-shm"), std::string(32768, '\0'));
  WriteBytes(Side(file, "-wal"), "");
  SetMode(Side(file, "-shm"), kReadOnly);
  SetMode(Side(file, "-wal"), kReadOnly);
  SetMode(file, kReadOnly);
  EXPECT_EQ(engine::SideFilePermissions::MatchDatabase(file), 0) << "a read-only database keeps them as they are";
  SetMode(file, kReadWrite);
  // Once the database is writable both side files are changed, hence 2; with the read-only
  // database above the result was 0.
  EXPECT_EQ(engine::SideFilePermissions::MatchDatabase(file), 2);
  EXPECT_EQ(fs::status(Side(file, "-shm")).permissions(), kReadWrite);
  EXPECT_EQ(fs::status(Side(file, "-wal")).permissions(), kReadWrite);
}

class LastGoodCopyTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir.Path() / "prefs.sqlite";

  // Call it only with the store closed. More than 8192 bytes are required so that the remaining
  // half exceeds 4096: SQLite's 100-byte header survives while content behind it is missing.
  void CutInHalf() {
    const std::string whole = ReadBytes(file);
    ASSERT_GT(whole.size(), 8192u);
    WriteBytes(file, whole.substr(0, whole.size() / 2));
    // A leftover log could supply pages the cut removed, so the side files go as well.
    fs::remove(Side(file, "-wal"));
    fs::remove(Side(file, "-shm"));
  }

  static void FillWithProgress(PreferenceStore& store, int gold) {
    store.SetInt("PlayerGoldSaved", gold);
    store.SetString("LastLevel", "Battle Map 2");
    // 200 values of 80 characters make 16000 bytes, enough to pass the size check in CutInHalf.
    for (int i = 0; i < 200; ++i) store.SetString("formationDeckUnit_" + std::to_string(i), std::string(80, 'u'));
  }
};

TEST_F(LastGoodCopyTest, AStoreCutMidFileIsRestoredFromItsLastGoodCopy) {
  {
    PreferenceStore store(file);
    FillWithProgress(store, 1200);
  }  // closing writes the copy
  ASSERT_TRUE(fs::exists(PreferenceStore::LastGoodPath(file)));
  CutInHalf();
  LogCapture log;
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.RestoredLastGood());
    EXPECT_TRUE(store.MovedAside()) << "the cut file is kept for a report";
    EXPECT_EQ(store.GetInt("PlayerGoldSaved"), 1200);
    EXPECT_EQ(store.GetString("LastLevel"), "Battle Map 2");
    EXPECT_TRUE(store.HasKey("formationDeckUnit_199"));
    EXPECT_TRUE(store.Saving());
    store.SetInt("PlayerWins", 4);
    EXPECT_TRUE(store.Flush());
  }
  // One error covers the damage and the restore together, and the flush after it adds none.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("restored its last good copy"));
  EXPECT_TRUE(log.Contains(PreferenceStore::LastGoodPath(file).string()));
  PreferenceStore reopened(file);
  // An ordinary start again: the restored store was saved in place, along with the value added
  // after the restore.
  EXPECT_FALSE(reopened.RestoredLastGood());
  EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 1200);
  EXPECT_EQ(reopened.GetInt("PlayerWins"), 4);
}

// The copy follows the game: SaveLastGood (a battle's end) refreshes it while the store stays open.
TEST_F(LastGoodCopyTest, SaveLastGoodRefreshesTheCopyWhileTheStoreIsOpen) {
  PreferenceStore store(file);
  FillWithProgress(store, 100);
  ASSERT_TRUE(store.SaveLastGood());
  store.SetInt("PlayerGoldSaved", 450);
  // No Flush precedes this call, so the 450 read from the copy shows that pending writes are
  // included.
  ASSERT_TRUE(store.SaveLastGood());
  const std::string copy = ReadBytes(PreferenceStore::LastGoodPath(file));
  TempDir other;
  const fs::path elsewhere = other.Path() / "prefs.sqlite";
  // In another directory the copy has no side files or older copy next to it that could help it
  // open.
  WriteBytes(elsewhere, copy);
  PreferenceStore fromCopy(elsewhere);
  EXPECT_FALSE(fromCopy.MovedAside()) << "the copy is a sound store by itself";
  EXPECT_EQ(fromCopy.GetInt("PlayerGoldSaved"), 450);
}

TEST_F(LastGoodCopyTest, ADamagedCopyIsNotRestoredAndAFreshStoreTakesOver) {
  {
    PreferenceStore store(file);
    FillWithProgress(store, 700);
  }
  // Closing the store wrote a good copy, so the damage has to come after the scope above.
  WriteBytes(PreferenceStore::LastGoodPath(file), "not a database at all, but long enough to look like a header..");
  CutInHalf();
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.RestoredLastGood());
  EXPECT_TRUE(store.MovedAside());
  EXPECT_TRUE(store.Saving());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("its last good copy")) << "and it says the copy was no help";
  EXPECT_TRUE(log.Contains("unreadable too"));
}

}  // namespace
