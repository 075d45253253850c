#include <gtest/gtest.h>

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
