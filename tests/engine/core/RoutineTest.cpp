/*
 * Checks how coroutine routines start, wait, nest and stop. Runner's coroutines leave their
 * progress in ticks, finished and order; a test passes one to StartRoutine, advances frames with
 * Step or StepSeconds, then reads those fields or the returned handle. A routine belongs to the
 * component it was started on, so disabling that component or destroying its object ends it, and
 * the handle tells such a stop from an ordinary finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Runner : public Component {
 public:
  // Shared by all CountFrames routines on this component: with two running, each frame adds 2.
  int ticks = 0;
  bool finished = false;
  std::vector<int> order;

  Routine WaitOneSecond() {
    co_await Wait{1.f};
    finished = true;
  }
  // Ticks before it waits, so the first tick comes at the start and n ticks take n - 1 frames. The
  // routine then still sits in its last wait and ends one frame later.
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine WakeAfter(float seconds, int id) {
    co_await Wait{seconds};
    order.push_back(id);
  }
  Routine Child() {
    order.push_back(2);
    co_await Wait{0.5f};
    order.push_back(3);
  }
  // Interleaves its numbers with the 2 and 3 from Child, so order shows when each side ran.
  // Nothing waits between the child's end and 4, but a NextFrame comes before 5.
  Routine Parent() {
    order.push_back(1);
    co_await Child();
    order.push_back(4);
    co_await NextFrame{};
    order.push_back(5);
  }
};

class RoutineTest : public TestWorld {
 protected:
  Runner& runner = Create("runner").AddComponent<Runner>();

  // Steps before it asks, so a condition that already holds still gives 1. Returns the step after
  // which done first held, or -1 after limit steps, which keeps a routine that never wakes from
  // hanging the test.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (done()) return frames;
    }
    return -1;
  }
};

TEST_F(RoutineTest, WaitsInScaledTime) {
  runner.StartRoutine(runner.WaitOneSecond());
  int normal = FramesUntil([&] { return runner.finished; });
  EXPECT_EQ(normal, 60);

  // Left set by the first run; without the reset the second FramesUntil would return 1.
  runner.finished = false;
  Time::SetTimeScale(2.f);
  runner.StartRoutine(runner.WaitOneSecond());
  int doubled = FramesUntil([&] { return runner.finished; });
  EXPECT_EQ(doubled, 30) << "2x time scale halves the frames";
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  runner.StartRoutine(runner.CountFrames(3));
  EXPECT_EQ(runner.ticks, 1);
  Step();
  EXPECT_EQ(runner.ticks, 2);
  // The first of these frames brings the third tick and the second ends the loop; the rest show
  // that the count stays at 3.
  Step(5);
  EXPECT_EQ(runner.ticks, 3);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledAndStaysStopped) {
  // A count of 100 is far beyond the frames stepped here, so only a stop can end the routine.
  RoutineHandle h = runner.StartRoutine(runner.CountFrames(100));
  Step(2);
  runner.SetEnabled(false);
  runner.SetEnabled(true);  // re-enabling does not revive it
  int before = runner.ticks;
  Step(5);
  EXPECT_EQ(runner.ticks, before);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(h.WasStopped());
}

TEST_F(RoutineTest, StopsWhenOwnerIsDestroyed) {
  RoutineHandle h = runner.StartRoutine(runner.CountFrames(100));
  GameObject::Destroy(runner.GetGameObject());
  Step(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Each owner's routines are found through the owner alone: stopping one owner,
// after one of its routines in the middle already ended, ends exactly its
// remaining ones and leaves another owner's running.
TEST_F(RoutineTest, DestroyingAnOwnerStopsOnlyItsOwnRoutines) {
  Runner& other = Create("other").AddComponent<Runner>();
  RoutineHandle first = runner.StartRoutine(runner.CountFrames(100));
  RoutineHandle shortOne = runner.StartRoutine(runner.CountFrames(2));
  RoutineHandle last = runner.StartRoutine(runner.CountFrames(100));
  RoutineHandle othersA = other.StartRoutine(other.CountFrames(100));
  RoutineHandle othersB = other.StartRoutine(other.CountFrames(100));
  Step(3);
  ASSERT_FALSE(shortOne.IsRunning());
  EXPECT_FALSE(shortOne.WasStopped());

  GameObject::Destroy(runner.GetGameObject());
  Step();
  EXPECT_TRUE(first.WasStopped());
  EXPECT_TRUE(last.WasStopped());
  EXPECT_TRUE(othersA.IsRunning());
  EXPECT_TRUE(othersB.IsRunning());
  EXPECT_EQ(engine.Routines().RunningCount(), 2u);
  const int before = other.ticks;
  Step(2);
  // Both of other's routines add to the same counter: 2 routines over 2 frames make 4.
  EXPECT_EQ(other.ticks, before + 4);
}

TEST_F(RoutineTest, AwaitsAnotherRoutineInline) {
  runner.StartRoutine(runner.Parent());
  // Awaiting a routine costs no frame: the child runs up to its own first wait inside the
  // StartRoutine call.
  EXPECT_EQ(runner.order, (std::vector<int>{1, 2}));
  StepSeconds(0.5f);
  // The parent goes on in the frame in which the child ends, so 3 and 4 come together, while 5
  // waits behind the NextFrame.
  EXPECT_EQ(runner.order, (std::vector<int>{1, 2, 3, 4}));
  Step();
  EXPECT_EQ(runner.order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineTest, WaitsForAStartedRoutineAndForAPredicate) {
  bool flag = false;
  bool afterHandle = false;
  bool afterPredicate = false;
  RoutineHandle counting = runner.StartRoutine(runner.CountFrames(4));
  // A coroutine lambda's captures live in the closure, not in the coroutine's frame. The closure
  // must therefore outlive the routine; a temporary lambda called in place would leave the
  // captures dangling after the first wait.
  auto waiter = [&]() -> Routine {
    co_await counting;
    afterHandle = true;
    co_await WaitUntil{[&] { return flag; }};
    afterPredicate = true;
  };
  runner.StartRoutine(waiter());
  // After three steps counting has made its fourth tick but still sits in its last wait. It ends
  // on the fourth step, which lets the waiter go on within the next three.
  Step(3);
  EXPECT_FALSE(afterHandle);
  Step(3);
  EXPECT_TRUE(afterHandle);
  Step(3);
  EXPECT_FALSE(afterPredicate);
  flag = true;
  Step();
  EXPECT_TRUE(afterPredicate);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
  testing_support::LogCapture log;
  runner.SetEnabled(false);
  RoutineHandle h = runner.StartRoutine(runner.CountFrames(2));
  EXPECT_FALSE(h.IsRunning());
  // Calling CountFrames only creates the coroutine. A refused start does not run even the stretch
  // before the first wait, so ticks stays 0.
  EXPECT_EQ(runner.ticks, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Sleeping routines are passed by without being looked at; they must still
// wake at their time in start order, and a stop (by handle or by the owner's
// leaving) must end them at the next tick rather than at their wake time.
TEST_F(RoutineTest, SleepersWakeInStartOrderAndStopsReachThemAtOnce) {
  Runner& other = Create("other").AddComponent<Runner>();
  std::vector<RoutineHandle> handles;
  // Remainders 0, 1 and 2 give waits of 0.5, 1 and 1.5 seconds, so wake times do not follow start
  // order: id 2 sleeps for 1.5 s, id 3 for only 0.5 s.
  for (int id = 0; id < 12; ++id) handles.push_back(runner.StartRoutine(runner.WakeAfter(0.5f * (1 + id % 3), id)));
  RoutineHandle othersLong = other.StartRoutine(other.WakeAfter(10.f, 99));
  Step();
  handles[3].Stop();
  handles[7].Stop();
  Step();
  EXPECT_FALSE(handles[3].IsRunning());
  EXPECT_TRUE(handles[3].WasStopped());
  EXPECT_FALSE(handles[7].IsRunning());
  other.SetEnabled(false);
  Step();
  EXPECT_TRUE(othersLong.WasStopped());
  // 13 were started; two were stopped by handle and one went with its disabled owner, which leaves
  // 10.
  EXPECT_EQ(engine.Routines().RunningCount(), 10u);

  StepSeconds(1.6f);
  // Grouped by wake time, in start order within a group: 0, 6, 9 at 0.5 s, then 1, 4, 10 at 1 s,
  // then 2, 5, 8, 11 at 1.5 s. The stopped ids 3 and 7 are absent.
  EXPECT_EQ(runner.order, (std::vector<int>{0, 6, 9, 1, 4, 10, 2, 5, 8, 11}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
  EXPECT_TRUE(other.order.empty());

  // The list, compacted by now, still serves new sleepers.
  runner.order.clear();
  runner.StartRoutine(runner.WakeAfter(0.5f, 1));
  runner.StartRoutine(runner.WakeAfter(0.25f, 2));
  StepSeconds(0.6f);
  EXPECT_EQ(runner.order, (std::vector<int>{2, 1}));
}

}  // namespace
