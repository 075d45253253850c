#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventToken;

TEST(EventTest, RaisesInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> seen;
  e.Add([&](int v) { seen.push_back(v * 1); });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, SubscriberRemovingItselfDoesNotMakeOthersMissTheRaise) {
  Event<> e;
  std::vector<int> seen;
  EventToken first = 0;
  first = e.Add([&] {
    seen.push_back(1);
    e.Remove(first);
  });
  e.Add([&] { seen.push_back(2); });
  e.Add([&] { seen.push_back(3); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 3}));
}

TEST(EventTest, RaiseWalksTheListAsItStoodWhenItBegan) {
  Event<> e;
  std::vector<int> seen;
  EventToken third = 0;
  e.Add([&] {
    seen.push_back(1);
    e.Remove(third);                    // removed during the raise: still called this time
    e.Add([&] { seen.push_back(4); });  // added during the raise: waits for the next one
  });
  e.Add([&] { seen.push_back(2); });
  third = e.Add([&] { seen.push_back(3); });
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  seen.clear();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4})) << "the handler added by this raise waits too";
}

TEST(EventTest, ConnectionEndsWithItsOwnerEvenAfterTheEvent) {
  int calls = 0;
  engine::EventConnection outlives;
  {
    Event<> e;
    {
      auto c = e.Connect([&] { ++calls; });
      e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
    outlives = e.Connect([&] { ++calls; });
  }
  EXPECT_FALSE(outlives.Connected());
  outlives.Disconnect();  // the event is gone; nothing to do, nothing to crash
}

TEST(EventTest, NestedRaiseSeesItsOwnSnapshot) {
  Event<int> e;
  std::vector<int> seen;
  e.Add([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) e.Raise(1);
  });
  e.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// Armies leave in any order; the rest must still hear every raise, once, in order,
// and a handler's captures go when it is removed, not at some later tidy-up.
TEST(EventTest, ManySubscribersLeavingInAnyOrderKeepTheRestInOrder) {
  Event<> e;
  std::vector<int> seen;
  std::vector<EventToken> tokens;
  auto capture = std::make_shared<int>(0);
  for (int i = 0; i < 100; ++i) tokens.push_back(e.Add([&seen, i, capture] { seen.push_back(i); }));
  std::vector<int> expected;
  for (int i = 0; i < 100; ++i) {
    if (i % 3 != 0) expected.push_back(i);
  }
  for (int i = 99; i >= 0; i -= 3) e.Remove(tokens[static_cast<std::size_t>(i)]);  // every third, from the back
  e.Remove(tokens[99]);                                                            // twice: harmless
  e.Remove(EventToken{12345});                                                     // never issued
  EXPECT_EQ(e.Count(), 66u);
  EXPECT_EQ(capture.use_count(), 67) << "removed handlers keep nothing alive";
  e.Raise();
  EXPECT_EQ(seen, expected);
  for (EventToken t : tokens) e.Remove(t);
  EXPECT_EQ(e.Count(), 0u);
  EXPECT_EQ(capture.use_count(), 1);
}
