/*
 * Checks the preference store through its public calls: typed values, defaults, deletes, refused
 * flushes and the shared instance. Most tests write through one store, let it flush explicitly or
 * in its destructor, and then open a second store on the same file, so that what is read must come
 * from disk and not from memory. Failures are provoked with a lock held by a plain SQLite
 * connection and with a file-size limit set in a forked child. The shared-store tests point the
 * data directory at a temporary one first, since the shared store opens its default path on first
 * use.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/TestWorld.h"

using engine::LogLevel;
using engine::PreferenceStore;
using engine::PrefValue;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Gives each test its own directory. `dir` is declared before `file` because members are
// initialised in that order and `file` is built from it.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir.Path() / "prefs.sqlite";
};

struct StoredCase {
  std::string key;
  PrefValue value;
};

// The values sit where a conversion would lose something: both ends of int, floats that text or
// rounding could change, and strings with UTF-8 or a NUL inside. The explicit lengths, 3 and 7,
// keep the bytes after the NUL, which a plain literal would cut off.
std::vector<StoredCase> EveryKindOfValue() {
  using Limits = std::numeric_limits<float>;
  return {
      {"PlayerGoldSaved", 1250},
      {"lowest", std::numeric_limits<int>::min()},
      {"highest", std::numeric_limits<int>::max()},
      {"zero", 0},
      {"tenth", 0.1f},
      {"tiny negative", -3.75e-12f},
      {"largest", Limits::max()},
      {"subnormal", Limits::denorm_min()},
      {"infinite", -Limits::infinity()},
      {"negative zero", -0.f},
      {"not a number", Limits::quiet_NaN()},
      {"LastLevel", std::string("Tutorial Map 1")},
      {"empty", std::string()},
      {"non-ascii", std::string("K\xC3\xB6nig \xE2\x9C\x93")},
      {"embedded nul", std::string("a\0b", 3)},
      {"formationDeckPos_0", std::string("12.5;-3")},
      // Keys are data: none of these may change what the SQL does.
      {"'; DROP TABLE prefs; --", 7},
      {"quote\"d' key", 1.5f},
      {"", std::string("the empty key")},
      {std::string("nul\0key", 7), 9},
  };
}

// Compares floats by representation, since NaN never equals itself and -0.f == 0.f would hide a
// lost sign. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Reads the case's key with a default that differs from the stored value, so
// a missing key cannot pass.
void ExpectHolds(const PreferenceStore& store, const StoredCase& c) {
  SCOPED_TRACE("key \"" + c.key + "\"");
  EXPECT_TRUE(store.HasKey(c.key));
  if (const int* i = std::get_if<int>(&c.value)) {
    // The default is 42 unless 42 is what was stored; then it is 43.
    EXPECT_EQ(store.GetInt(c.key, *i == 42 ? 43 : 42), *i);
  } else if (const float* f = std::get_if<float>(&c.value)) {
    EXPECT_EQ(Bits(store.GetFloat(c.key, Bits(*f) == Bits(42.f) ? 43.f : 42.f)), Bits(*f));
  } else {
    EXPECT_EQ(store.GetString(c.key, "<default>"), std::get<std::string>(c.value));
  }
}

// Picks the setter from the type held in the variant, so the key is stored with the same type that
// ExpectHolds later reads.
void Store(PreferenceStore& store, const StoredCase& c) {
  if (const int* i = std::get_if<int>(&c.value)) {
    store.SetInt(c.key, *i);
  } else if (const float* f = std::get_if<float>(&c.value)) {
    store.SetFloat(c.key, *f);
  } else {
    store.SetString(c.key, std::get<std::string>(c.value));
  }
}

TEST_F(PreferenceStoreTest, EveryKindOfValueSurvivesCloseAndReopen) {
  const auto cases = EveryKindOfValue();
  {
    PreferenceStore store(file);
    for (const auto& c : cases) Store(store, c);
    for (const auto& c : cases) ExpectHolds(store, c);  // pending writes are readable
    EXPECT_TRUE(store.PendingChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.PendingChanges());
  }
  // Capturing starts before the reopen, so errors logged while the file is opened count as well.
  LogCapture log;
  PreferenceStore reopened(file);
  for (const auto& c : cases) ExpectHolds(reopened, c);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(reopened.MovedAside());
}

TEST_F(PreferenceStoreTest, DestructorFlushesPendingWrites) {
  {
    PreferenceStore store(file);
    store.SetInt("TutorialStage", 1);
    store.SetString("LastLevel", "Level 2");
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("TutorialStage", -1), 1);
  EXPECT_EQ(reopened.GetString("LastLevel"), "Level 2");
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheirDefaultsWithoutComplaint) {
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("ChestOpenAmount"));
  EXPECT_EQ(store.GetInt("ChestOpenAmount", 1), 1);
  EXPECT_EQ(store.GetInt("ChestOpenAmount"), 0);
  EXPECT_EQ(store.GetFloat("volume", 0.8f), 0.8f);
  EXPECT_EQ(store.GetFloat("volume"), 0.f);
  EXPECT_EQ(store.GetString("LastLevel", "Level 1"), "Level 1");
  EXPECT_EQ(store.GetString("LastLevel"), "");
  // None of the reads above may leave a default behind as a pending write.
  EXPECT_FALSE(store.PendingChanges()) << "reading must not write";
  EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileOnlyWhenFlushed) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "three");
  ASSERT_TRUE(store.Flush());

  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  // The temporary store opens the file on its own and is gone at the end of the statement, so it
  // sees what is on disk and not the pending delete in `store`.
  EXPECT_TRUE(PreferenceStore(file).HasKey("a")) << "the delete is not on disk before the flush";
  ASSERT_TRUE(store.Flush());
  {
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
  }

  store.DeleteAll();
  store.SetInt("d", 4);  // written after the clear, so it must outlive it
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("d"), 4);
  {
    // Neither the clear nor the later set is on disk yet, so this second store still finds b and
    // lacks d.
    PreferenceStore onDisk(file);
    EXPECT_TRUE(onDisk.HasKey("b"));
    EXPECT_FALSE(onDisk.HasKey("d"));
  }
  ASSERT_TRUE(store.Flush());
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_FALSE(reopened.HasKey("c"));
  EXPECT_EQ(reopened.GetInt("d"), 4);
}

TEST_F(PreferenceStoreTest, LatestWriteOfAKeyWinsWithinOneFlush) {
  {
    PreferenceStore store(file);
    store.SetInt("kept", 1);
    store.SetInt("removed", 1);
    ASSERT_TRUE(store.Flush());
    // No flush happens between the calls on one key, so their order has to be settled among the
    // pending changes. Both keys are on disk beforehand, which makes a lost delete of "removed"
    // visible.
    store.DeleteKey("kept");
    store.SetString("kept", "back");  // delete then set: present
    store.SetInt("removed", 2);
    store.DeleteKey("removed");  // set then delete: gone
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("kept"), "back");
  EXPECT_FALSE(reopened.HasKey("removed"));
}

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefaultAndNamesTheKey) {
  {
    PreferenceStore store(file);
    store.SetString("PlayerName", "Rex");
    store.SetInt("PlayerGoldSaved", 5);
    store.SetFloat("Speed", 1.5f);
  }
  PreferenceStore store(file);  // the type must come back from the file
  struct Case {
    const char* key;
    std::function<bool()> readsDefault;
  };
  const std::vector<Case> cases = {
      {"PlayerName", [&] { return store.GetInt("PlayerName", 7) == 7; }},
      {"PlayerName", [&] { return store.GetFloat("PlayerName", 2.f) == 2.f; }},
      {"PlayerGoldSaved", [&] { return store.GetFloat("PlayerGoldSaved", 2.f) == 2.f; }},
      {"PlayerGoldSaved", [&] { return store.GetString("PlayerGoldSaved", "d") == "d"; }},
      {"Speed", [&] { return store.GetInt("Speed", 3) == 3; }},
      {"Speed", [&] { return store.GetString("Speed", "d") == "d"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh capture for each case ties the single expected error to that one read.
    LogCapture log;
    EXPECT_TRUE(c.readsDefault());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\""));
  }
  EXPECT_EQ(store.GetString("PlayerName"), "Rex") << "a wrong read leaves the value alone";
  EXPECT_EQ(store.GetInt("PlayerGoldSaved"), 5);
  EXPECT_EQ(store.GetFloat("Speed"), 1.5f);

  store.SetInt("PlayerName", 3);  // a set replaces the type
  LogCapture log;
  EXPECT_EQ(store.GetInt("PlayerName", 7), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, FlushRefusedByALockedFileKeepsChangesForALaterFlush) {
  PreferenceStore store(file);
  store.SetInt("PlayerGoldSaved", 10);
  ASSERT_TRUE(store.Flush());

  prefs_test::RawDatabase other(file);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the store's
  // flush is refused while other connections can still read.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store.SetInt("PlayerGoldSaved", 20);
  store.SetString("LastLevel", "Level 3");
  {
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains(file.string()));
  }
  EXPECT_TRUE(store.PendingChanges());
  // The store goes on answering with the pending 20 although the file still holds 10.
  EXPECT_EQ(store.GetInt("PlayerGoldSaved"), 20);
  // Releases the lock. The transaction changed nothing, so the 10 read next is the value of the
  // store's first flush.
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  EXPECT_EQ(PreferenceStore(file).GetInt("PlayerGoldSaved"), 10) << "a failed flush writes nothing";

  // No value is set again: this flush has to write what the refused one kept.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.PendingChanges());
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 20);
  EXPECT_EQ(reopened.GetString("LastLevel"), "Level 3");
}

// Exit codes of the disk-full child: which step went wrong.
enum DiskFullStep { kDiskFullOk = 0, kFirstFlush = 10, kFullFlushSucceeded, kChangesLost, kRetryFailed };

// Imitates a full disk with a file-size limit, then lifts it and flushes again. It changes the
// signal handling and limits of the whole process, so it must run in a child. The store is a
// local, so it is closed before the caller passes the result to _exit.
int FillTheDiskThenRetry(const std::filesystem::path& file, const std::string& big) {
  PreferenceStore store(file);
  store.SetInt("PlayerWins", 1);
  if (!store.Flush()) return kFirstFlush;
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing us
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit original = limit;
  // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
  // the soft one again without privileges.
  limit.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &limit);
  store.SetString("Deck", big);
  store.SetInt("PlayerWins", 2);
  if (store.Flush()) return kFullFlushSucceeded;
  // A refused flush must leave the changes marked as pending and the large value readable.
  if (!store.PendingChanges() || store.GetString("Deck") != big) return kChangesLost;
  setrlimit(RLIMIT_FSIZE, &original);
  return store.Flush() ? kDiskFullOk : kRetryFailed;
}

TEST_F(PreferenceStoreTest, FlushOnAFullDiskFailsAndSucceedsOnceThereIsRoom) {
  // 512 KiB is eight times the 64 KiB limit, so the value cannot fit in a file while the limit
  // holds.
  const std::string big(512 * 1024, 'x');
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) _exit(FillTheDiskThenRetry(file, big));  // the file-size limit must not reach the test process
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kDiskFullOk);
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("PlayerWins"), 2);
  EXPECT_EQ(reopened.GetString("Deck"), big);
}

class SharedPreferenceStoreTest : public PreferenceStoreTest {
 protected:
  // The override must be in place before the first call of Shared(), which otherwise would open a
  // store in the real data directory.
  SharedPreferenceStoreTest() { engine::DataDirectory::Override(dir.Path()); }
  ~SharedPreferenceStoreTest() override {
    // Closing comes first, while the temporary directory still exists: `dir` belongs to the base
    // class and is destroyed after this body. Clearing the override keeps later tests from
    // inheriting the path.
    PreferenceStore::CloseShared();
    engine::DataDirectory::ClearOverride();
  }
};

TEST_F(SharedPreferenceStoreTest, OpensInTheDataDirectoryAndFlushesWhenReplaced) {
  EXPECT_EQ(PreferenceStore::DefaultPath(), dir.Path() / "prefs.sqlite");
  PreferenceStore::Shared().SetInt("TutorialStage", 1);
  EXPECT_EQ(&PreferenceStore::Shared(), &PreferenceStore::Shared());
  EXPECT_EQ(PreferenceStore::Shared().File(), PreferenceStore::DefaultPath());

  const auto other = dir.Path() / "other.sqlite";
  PreferenceStore::OpenShared(other);
  // The value was never flushed explicitly, so finding it on disk shows that OpenShared flushed
  // the store it replaced.
  EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("TutorialStage", -1), 1);
  EXPECT_EQ(PreferenceStore::Shared().File(), other);
  EXPECT_FALSE(PreferenceStore::Shared().HasKey("TutorialStage"));
  PreferenceStore::Shared().SetInt("PlayerWins", 2);

  PreferenceStore::CloseShared();
  EXPECT_EQ(PreferenceStore(other).GetInt("PlayerWins"), 2);
  // After CloseShared the next call of Shared() opens the default path again, not the last one
  // used.
  EXPECT_EQ(PreferenceStore::Shared().File(), PreferenceStore::DefaultPath());
  EXPECT_EQ(PreferenceStore::Shared().GetInt("TutorialStage"), 1);
}

TEST_F(SharedPreferenceStoreTest, SharedStoreFlushesWhenTheProcessExits) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore::Shared().SetInt("PlayerWinStreak", 4);
    // Unlike _exit, std::exit runs static destructors, but it leaves the automatic objects of this
    // test alone, so the child does not destroy its inherited copy of `dir`.
    std::exit(0);  // static destruction, as when the player quits
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("PlayerWinStreak"), 4);
}

}  // namespace
