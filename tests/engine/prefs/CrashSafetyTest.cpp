/*
 * Forks child processes that write to a preference store and then die without running destructors,
 * and reopens the same file in the parent to see what reached the disk. One test ends the child
 * itself with writes still pending; the other kills it with SIGKILL at a random moment while it
 * flushes in a loop. The children report through exit codes or a pipe, because gtest failures
 * recorded in a forked child would be lost with it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

using engine::PreferenceStore;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class CrashSafetyTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir.Path() / "prefs.sqlite";
};

// Ends the child at once: no destructors, so nothing gets a last flush.
[[noreturn]] void Die(int code) { _exit(code); }

// Returns the raw wait status, to be read with the W* macros. On Linux the -1 of a failed wait
// reads as neither exited nor signalled, so the callers' assertions reject it.
int WaitForExit(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

TEST_F(CrashSafetyTest, WritesNotFlushedBeforeTheProcessDiesAreNotOnDisk) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore store(file);
    store.SetInt("PlayerGoldSaved", 100);
    if (!store.Flush()) Die(1);
    store.SetInt("PlayerGoldSaved", 999);
    store.SetString("LastLevel", "Level 9");
    // The clear stays pending too: had it reached the file, the flushed 100 would be gone.
    store.DeleteAll();
    Die(0);
  }
  int status = WaitForExit(child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("PlayerGoldSaved"), 100);
  EXPECT_FALSE(reopened.HasKey("LastLevel"));
}

// The child flushes a, b and c together, over and over, counting up from what
// the file already holds; after its first flush it tells the parent so.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int startedPipe) {
  alarm(20);  // never outlive a parent that failed to kill us
  PreferenceStore store(file);
  // An empty file reads as 0, so the first round starts at 1; later rounds go on from the last
  // value that survived.
  for (int i = store.GetInt("a") + 1;; ++i) {
    store.SetInt("a", i);
    store.SetInt("b", i);
    store.SetString("c", std::to_string(i));
    if (!store.Flush()) Die(1);
    if (startedPipe >= 0) {
      if (write(startedPipe, &i, sizeof i) != sizeof i) Die(2);
      close(startedPipe);
      startedPipe = -1;
    }
  }
}

TEST_F(CrashSafetyTest, AKillDuringFlushesKeepsEachFlushWholeOrNotAtAll) {
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMs(10, 50);
  int lastSeen = 0;
  for (int round = 0; round < 5; ++round) {
    const int delay = delayMs(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " ms");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      FlushForever(file, fds[1]);
    }
    // With the parent's write end closed, a child that dies early makes read() return 0 instead of
    // blocking forever.
    close(fds[1]);
    int firstFlush = 0;
    const bool started = read(fds[0], &firstFlush, sizeof firstFlush) == sizeof firstFlush;
    close(fds[0]);
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delay));  // let it flush, then kill it mid-way
    // Killing and reaping come before the assertions, so a failed round leaves no child behind.
    kill(child, SIGKILL);
    int status = WaitForExit(child);
    ASSERT_TRUE(started) << "the child died before its first flush";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;

    LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.MovedAside());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const int a = store.GetInt("a", -1);
    EXPECT_EQ(store.GetInt("b", -1), a);
    EXPECT_EQ(store.GetString("c"), std::to_string(a));
    EXPECT_GE(a, firstFlush) << "a completed flush was lost";
    // The child starts at lastSeen + 1, so even a kill right after its first flush leaves a larger
    // value.
    EXPECT_GT(a, lastSeen);
    lastSeen = a;
  }
}

}  // namespace
