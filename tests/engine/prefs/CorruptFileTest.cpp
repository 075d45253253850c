/*
 * Checks what the preference store does with a damaged file: it moves the file aside under a new
 * name, logs one error and carries on with a fresh store, keeping whatever values can still be
 * read. Damage confined to single rows is handled in place instead. The tests write a broken file,
 * open a PreferenceStore over it and often open a second one to see what reached the disk. Stores
 * and raw connections are closed by scope, so that the next step finds the file released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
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
  // Must stay ahead of `file`, whose initializer uses it.
  TempDir dir;
  std::filesystem::path file = dir.Path() / "prefs.sqlite";

  // Appends with += rather than /, so the suffix joins the file name: "prefs.sqlite" and "-wal"
  // give "prefs.sqlite-wal".
  static std::filesystem::path Side(const std::filesystem::path& path, const char* suffix) {
    auto result = path;
    result += suffix;
    return result;
  }

  // Opens the store over whatever `file` holds and checks the file went aside
  // intact, the log names both places, and a fresh store works in its stead.
  void ExpectMovedAsideAndFresh() {
    // Has to be read before the store opens, because afterwards a new database sits at this path.
    const std::string original = ReadBytes(file);
    LogCapture log;
    std::optional<std::filesystem::path> moved;
    {
      // The block closes the store before the moved file is compared and the path is opened again.
      PreferenceStore store(file);
      ASSERT_TRUE(store.MovedAside());
      moved = store.MovedAside();
      EXPECT_TRUE(store.Saving());
      EXPECT_FALSE(store.HasKey("PlayerGoldSaved"));
      store.SetInt("PlayerGoldSaved", 300);
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(moved->parent_path(), file.parent_path());
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(moved->filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << *moved;
    EXPECT_EQ(ReadBytes(*moved), original) << "the moved file must keep the player's bytes";
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(moved->string()));

    log.Clear();
    // Opening once more proves that the replacement is a sound database holding the saved value,
    // and that the error is not raised a second time.
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.MovedAside());
    EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 300);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
};

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

// Builds a real database and cuts it in half, so that its beginning is genuine and the rest is
// gone. The 300 values alone take 30000 bytes, well over the 8192 asserted below.
void WriteRealStoreThenTruncate(const std::filesystem::path& file) {
  {
    // Closed by the block before the file is read; no Flush is called, so the rows must reach the
    // file through the closing.
    PreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.SetString("formationDeckUnit_" + std::to_string(i), std::string(100, 'u'));
  }
  const std::string whole = ReadBytes(file);
  ASSERT_GT(whole.size(), 8192u);
  WriteBytes(file, whole.substr(0, whole.size() / 2));
}

// A preference file found by fuzzing: its pages pass SQLite's quick check, but
// three changed bytes leave most keys missing from the key index. Written out
// as (offset, hex bytes) runs; every other byte of its 1536 is zero.
std::string FileWithDamagedKeyIndex() {
  struct Run {
    std::size_t offset;
    const char* hex;
  };
  const Run runs[] = {
      {0, "53514c69746520666f726d617420330002000101004020200000000200000003"},
      {43, "0100000004"},
      {59, "01"},
      {95, "02002e63010d01f80002016500016501cd"},
      {357,
       "66010717171701812b7461626c657072656673707265667302435245415445205441424c45207072656673286b657920"
       "54455854205052494d415259204b4559204e4f54204e554c4c2c206b696e6420494e5445474552204e4f54204e554c4c"
       "2c2076616c756529290206173d170100696e64657873716c6974655f6175746f696e6465785f70726566735f31707265"
       "66730300000008000000000d0000000a00f70001ea01d301bf01a3018a016d014b0128010b00f7"},
      {759,
       "120a04190907566f6c756d653fe00000000000001b0904310115666f726d6174696f6e4465636b506f735f31022d333b"
       "3421080433011f666f726d6174696f6e4465636b556e69745f310253776f7264736d616e20070431011f666f726d613b"
       "696f6e4465636b506f735f3002312e353b2d322e32351b0604330113666f726d6174696f6e4465636b556e69745f3002"
       "446f67170504310801636f756e744f66556e697473496e4465636b021a04041f01254c6173744c6576656c0244657365"
       "7274204d617020321203042708015475746f7269616c5374616765ff1502042d0801506c617965724c6576656c536176"
       "6564031401042b0801506c61796572476f6c645361766564780a0000000a01380001b801ed01d801c6013801a1017201"
       "430189015a"},
      {1336,
       "0a031901566f6c756d650a16033201666f726d6174696f6e4465636b506f735f310917033301666f726d6174696f6e44"
       "65636b556e69745f310816033101666f726d6174696f6e4465636b506f735f300717033301666f726d6174696f6e4465"
       "636b556e69745f300616033101636f756e744f66556e697473496e4465636b050d031f014c6173744c65766a6c041103"
       "27015475746f7269616c53746167650314032d01506c617965724c6576656c53617665640212032b09506c6179657247"
       "6f6c645361766564"},
  };
  std::string bytes(1536, '\0');
  for (const Run& run : runs) {
    const std::string_view hex = run.hex;
    // Two hex digits make one byte, so the digit index is halved: in the run at offset 43, the
    // pair at i = 8 lands at 43 + 4 = 47. Nothing checks the bounds, so a run must end within the
    // 1536 bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      bytes[run.offset + i / 2] = static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
  }
  return bytes;
}

// `write` puts the broken file at the path it is given; the name labels failures.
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
         // Valid SQLite, but the table has other columns than the store uses. The connection
         // closes when the lambda ends, before the store opens the file.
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
    // A new directory per case, so no file moved aside by an earlier case can affect this one.
    TempDir caseDir;
    file = caseDir.Path() / "prefs.sqlite";
    c.write(file);
    ExpectMovedAsideAndFresh();
  }
}

// SQLite finds a database's side files by its name plus "-wal" and "-shm". They must take the
// moved file's new name, or they would be left beside the fresh database and be taken for its own.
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
  // The result is copied out of a temporary store, which closes at the end of the statement and so
  // releases the file for the next write.
  const auto firstMoved = PreferenceStore(file).MovedAside();
  WriteBytes(file, second);
  const auto secondMoved = PreferenceStore(file).MovedAside();
  ASSERT_TRUE(firstMoved && secondMoved);
  // Both moves may fall within the same second, so the time stamp alone cannot keep the names
  // apart.
  EXPECT_NE(*firstMoved, *secondMoved);
  EXPECT_EQ(ReadBytes(*firstMoved), first);
  EXPECT_EQ(ReadBytes(*secondMoved), second);
}

// FreeName only picks a name, so the test creates the files that occupy earlier ones. With the
// plain name taken it gives "-2"; with only "-2-wal" present it goes on to "-3", since moving to
// "-2" would collide with that side file.
TEST_F(CorruptFileTest, FreeNameSkipsNamesTakenByEarlierMovesOrTheirSideFiles) {
  const std::string stamp = "20250101T000000Z";
  const auto base = dir.Path() / ("prefs.sqlite.corrupt-" + stamp);
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), base);
  WriteBytes(base, "x");
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), Side(base, "-2"));
  WriteBytes(Side(base, "-2-wal"), "x");  // only the side file of the second move is left
  EXPECT_EQ(CorruptFileMover::FreeName(file, stamp), Side(base, "-3"));
}

// SQLite treats a file of zero length as an empty database, so there is nothing to rescue or
// report.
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
    // Each row breaks one rule: text where an integer belongs, a kind the store does not know, a
    // number above the int limit of 2147483647, a key that is a blob and a kind that is not whole.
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
    // The key is looked up in quotes, as the log prints it, so each of the five errors can be
    // traced to its row.
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 5);

  store.SetInt("text as int", 8);  // a write repairs the row
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(file).GetInt("text as int"), 8);
}

// Unlike the unreadable files above, this one still yields values: the file goes aside, and the
// fresh store starts with what could be read.
TEST_F(CorruptFileTest, ADamagedKeyIndexIsCaughtAndTheReadableValuesAreKept) {
  WriteBytes(file, FileWithDamagedKeyIndex());
  const std::string original = ReadBytes(file);
  LogCapture log;
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.MovedAside()) << "the file must not stay in use: deletes and updates would miss rows";
    EXPECT_EQ(ReadBytes(*store.MovedAside()), original);
    EXPECT_EQ(store.GetInt("PlayerGoldSaved"), 120);
    EXPECT_EQ(store.GetString("LastLevel"), "Desert Map 2");
    EXPECT_EQ(store.GetString("formationDeckUnit_1"), "Swordsman");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("readable value"));
    // A delete and an update are the operations a broken index would spoil, so both are made here
    // and checked after reopening.
    store.DeleteKey("LastLevel");
    store.SetInt("PlayerGoldSaved", 1234);
    ASSERT_TRUE(store.Flush());
  }
  log.Clear();
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.MovedAside());
  EXPECT_FALSE(reopened.HasKey("LastLevel")) << "a deleted key came back";
  EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 1234);
  EXPECT_EQ(reopened.GetString("formationDeckUnit_1"), "Swordsman");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
