#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/CorruptFileMover.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/TestWorld.h"

using engine::CorruptFileMover;
using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::RawDatabase;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class CorruptFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir.Path() / "prefs.sqlite";

  static std::filesystem::path Side(const std::filesystem::path& path, const char* suffix) {
    auto result = path;
    result += suffix;
    return result;
  }

  // Opens the store over whatever `file` holds and checks the file went aside
  // intact, the log names both places, and a fresh store works in its stead.
  void ExpectMovedAsideAndFresh() {
    const std::string original = ReadBytes(file);
    LogCapture log;
    std::optional<std::filesystem::path> moved;
    {
      PreferenceStore store(file);
      ASSERT_TRUE(store.MovedAside());
      moved = store.MovedAside();
      EXPECT_TRUE(store.Saving());
      EXPECT_FALSE(store.HasKey("PlayerGoldSaved"));
      store.SetInt("PlayerGoldSaved", 300);
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(moved->parent_path(), file.parent_path());
    EXPECT_EQ(moved->filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << *moved;
    EXPECT_EQ(ReadBytes(*moved), original) << "the moved file must keep the player's bytes";
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(moved->string()));

    log.Clear();
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.MovedAside());
    EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 300);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
};

std::string RandomBytes(std::size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

void WriteRealStoreThenTruncate(const std::filesystem::path& file) {
  {
    PreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.SetString("formationDeckUnit_" + std::to_string(i), std::string(100, 'u'));
  }
  const std::string whole = ReadBytes(file);
  ASSERT_GT(whole.size(), 8192u);
  WriteBytes(file, whole.substr(0, whole.size() / 2));
}

struct CorruptCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> write;
};

TEST_F(CorruptFileTest, UnreadableFilesAreMovedAsideAndAFreshStoreTakesOver) {
  const std::vector<CorruptCase> cases = {
      {"random bytes", [](const auto& f) { WriteBytes(f, RandomBytes(8192)); }},
      {"text file", [](const auto& f) { WriteBytes(f, "PlayerGoldSaved=1200\nPlayerLevelSaved=3\n"); }},
      {"truncated database", [](const auto& f) { WriteRealStoreThenTruncate(f); }},
      {"prefs table of another shape",
       [](const auto& f) {
         RawDatabase db(f);
         ASSERT_EQ(db.Exec("CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('gold', 12.5)"),
                   SQLITE_OK);
       }},
      {"another program's database",
       [](const auto& f) {
         RawDatabase db(f);
         ASSERT_EQ(db.Exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"),
                   SQLITE_OK);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    file = caseDir.Path() / "prefs.sqlite";
    c.write(file);
    ExpectMovedAsideAndFresh();
  }
}

TEST_F(CorruptFileTest, JournalFilesGoAsideWithTheirDatabase) {
  WriteBytes(file, RandomBytes(4096));
  const std::string wal = "not a write-ahead log";
  WriteBytes(Side(file, "-wal"), wal);
  WriteBytes(Side(file, "-shm"), std::string(32768, '\0'));
  PreferenceStore store(file);
  ASSERT_TRUE(store.MovedAside());
  EXPECT_EQ(ReadBytes(Side(*store.MovedAside(), "-wal")), wal);
  EXPECT_TRUE(std::filesystem::exists(Side(*store.MovedAside(), "-shm")));
}

TEST_F(CorruptFileTest, ASecondCorruptFileNeverReplacesTheFirst) {
  const std::string first = "first broken file";
  const std::string second = "second broken file";
  WriteBytes(file, first);
  const auto firstMoved = PreferenceStore(file).MovedAside();
  WriteBytes(file, second);
  const auto secondMoved = PreferenceStore(file).MovedAside();
  ASSERT_TRUE(firstMoved && secondMoved);
  EXPECT_NE(*firstMoved, *secondMoved);
  EXPECT_EQ(ReadBytes(*firstMoved), first);
  EXPECT_EQ(ReadBytes(*secondMoved), second);
}

TEST_F(CorruptFileTest, FreeNameSkipsNamesTakenByEarlierMovesOrTheirSideFiles) {
  const std::string stamp = "20250101T000000Z";
  const auto base = dir.Path() / ("prefs.sqlite.corrupt-" + stamp);
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), base);
  WriteBytes(base, "x");
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), Side(base, "-2"));
  WriteBytes(Side(base, "-2-wal"), "x");  // only the side file of the second move is left
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), Side(base, "-3"));
}

TEST_F(CorruptFileTest, AnEmptyFileIsANewStoreNotACorruptOne) {
  WriteBytes(file, "");
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.MovedAside());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  store.SetInt("PlayerLevelSaved", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(file).GetInt("PlayerLevelSaved"), 2);
}

TEST_F(CorruptFileTest, UnreadableRowsAreLeftOutAndTheRestIsKept) {
  {
    PreferenceStore store(file);
    store.SetInt("PlayerGoldSaved", 50);
  }
  {
    RawDatabase db(file);
    ASSERT_EQ(
        db.Exec("INSERT INTO prefs VALUES('text as int', 0, 'abc'), ('unknown kind', 9, 1), "
                "('too big for int', 0, 9999999999), (CAST('blob key' AS BLOB), 0, 1), ('fractional kind', 0.5, 1)"),
        SQLITE_OK);
  }
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.MovedAside()) << "one bad row must not cost the player every other value";
  EXPECT_EQ(store.GetInt("PlayerGoldSaved"), 50);
  for (const char* key : {"text as int", "unknown kind", "too big for int", "blob key", "fractional kind"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 5);

  store.SetInt("text as int", 8);  // a write repairs the row
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(file).GetInt("text as int"), 8);
}

}  // namespace
