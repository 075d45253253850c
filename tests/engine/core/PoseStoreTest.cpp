/*
 * Checks that a scene's pose store hands out handles that go stale with their pose, that change
 * lists note the ids of watched poses that move, and that world poses compose down the parent
 * chain. A test creates objects, watches some of them under ids of its own choosing, moves poses
 * and then reads the list. Noted ids stay in a list until Clear, so a step that wants to see only
 * its own effect clears first. Destroying an object or loading a scene is followed by a Step
 * before the result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/PoseChangeList.h"
#include "engine/core/PoseStore.h"
#include "tests/support/TestWorld.h"
#include "tests/support/VecExpect.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

// Sorts a copy, so the list itself is untouched and the checks do not depend on the order in which
// moves were noted. Repeats are kept: an id noted twice would give {3, 3, 7} and fail the
// comparison with {3, 7}.
std::vector<int> Sorted(const PoseChangeList& list) {
  std::vector<int> ids = list.Ids();
  std::sort(ids.begin(), ids.end());
  return ids;
}

class PoseStoreTest : public TestWorld {
 protected:
  // Looked up anew on each call, so after a scene load it names the store of the new active scene.
  PoseStore& Poses() { return engine.ActiveScene().Poses(); }
  // Goes through the store the transform itself reports, not the active scene's. The id is the
  // caller's label and needs to mean something only within its list: one target can be id 0 in
  // several lists.
  static void Watch(GameObject& object, PoseChangeList& list, int id) {
    object.GetTransform().Poses().Watch(object.GetTransform(), list, id);
  }
};

TEST_F(PoseStoreTest, HandleOfADestroyedPoseIsStaleEvenAfterItsSlotIsReused) {
  GameObject& first = Create("first");
  const PoseHandle handle = first.GetTransform().Handle();
  EXPECT_EQ(Poses().Resolve(handle), &first.GetTransform());
  // A baseline, as the store may hold other poses too; the check after the destruction asks for
  // exactly one fewer.
  const std::size_t liveBefore = Poses().LiveCount();

  GameObject::Destroy(first);
  Step();
  EXPECT_FALSE(Poses().IsLive(handle));
  EXPECT_EQ(Poses().Resolve(handle), nullptr);
  EXPECT_EQ(Poses().LiveCount(), liveBefore - 1);

  GameObject& second = Create("second");
  const PoseHandle reused = second.GetTransform().Handle();
  // Asserted, because the checks after it only mean something when both handles share a slot: then
  // the generation alone tells the old pose from the new one.
  ASSERT_EQ(reused.slot, handle.slot) << "the freed slot is taken again";
  EXPECT_NE(reused.generation, handle.generation);
  EXPECT_EQ(Poses().Resolve(handle), nullptr) << "the old handle must not read the newcomer";
  EXPECT_EQ(Poses().Resolve(reused), &second.GetTransform());
  EXPECT_FALSE(Poses().IsLive(PoseHandle{}));
  // A slot 1000 past a real one lies beyond the few poses made here and must be refused, not read
  // out of range.
  EXPECT_FALSE(Poses().IsLive(PoseHandle{reused.slot + 1000, 0}));
}

TEST_F(PoseStoreTest, EveryChangeListSeesEachMoveOnceUntilItClears) {
  GameObject& a = Create("a");
  GameObject& b = Create("b");
  GameObject& still = Create("still");
  PoseChangeList physics;
  PoseChangeList crowd;
  // Pose a is watched by both lists under different ids, 3 and 0. The pose still is watched but
  // never moved, so id 9 must not turn up.
  Watch(a, physics, 3);
  Watch(b, physics, 7);
  Watch(still, physics, 9);
  Watch(a, crowd, 0);

  // Position, rotation and local scale all count as moves. The three changes to a collapse into
  // one entry per list, because nothing clears the lists in between.
  a.GetTransform().SetPosition({1, 0, 0});
  a.GetTransform().SetPosition({2, 0, 0});
  a.GetTransform().SetRotation(Quat::Euler(0, 45, 0));
  b.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(Sorted(physics), (std::vector<int>{3, 7}));
  EXPECT_EQ(Sorted(crowd), (std::vector<int>{0}));

  physics.Clear();  // one system's read leaves the other's list alone
  EXPECT_TRUE(physics.Empty());
  EXPECT_EQ(Sorted(crowd), (std::vector<int>{0}));
  // Clear leaves the watches in place: b was noted before and is noted again, while a has not
  // moved since and stays out.
  b.GetTransform().SetPosition({0, 0, 5});
  EXPECT_EQ(Sorted(physics), (std::vector<int>{7}));
  EXPECT_EQ(Sorted(crowd), (std::vector<int>{0}));

  // Unwatch takes the same pose, list and id that Watch was given. The Clear after it drops the 7
  // left by b, so the emptiness check below is about a's move alone.
  Poses().Unwatch(a.GetTransform(), physics, 3);
  physics.Clear();
  a.GetTransform().SetPosition({4, 0, 0});
  EXPECT_TRUE(physics.Empty()) << "an ended watch notes nothing";
  EXPECT_EQ(Sorted(crowd), (std::vector<int>{0}));
}

TEST_F(PoseStoreTest, AMoveAboveAWatchedPoseNotesItAndReparentingCarriesTheWatch) {
  GameObject& root = Create("root");
  GameObject& middle = GameObject::Create("middle", &root.GetTransform());
  GameObject& leaf = GameObject::Create("leaf", &middle.GetTransform());
  GameObject& other = Create("other");
  PoseChangeList list;
  // Only the leaf is watched, so each note in this test has to reach it through the hierarchy.
  Watch(leaf, list, 1);

  root.GetTransform().SetPosition({0, 0, 3});
  EXPECT_EQ(Sorted(list), (std::vector<int>{1})) << "the leaf's world pose moved with its grandparent";
  list.Clear();
  other.GetTransform().SetPosition({9, 9, 9});
  EXPECT_TRUE(list.Empty()) << "an unrelated move";

  // The change of parent is itself noted. It happens one level above the leaf, yet the leaf's
  // watch has to follow: moves of root must stop reaching it and moves of other must start to.
  middle.GetTransform().SetParent(&other.GetTransform());
  EXPECT_EQ(Sorted(list), (std::vector<int>{1}));
  list.Clear();
  root.GetTransform().SetPosition({0, 0, -3});
  EXPECT_TRUE(list.Empty()) << "the leaf no longer hangs below root";
  other.GetTransform().SetPosition({1, 1, 1});
  EXPECT_EQ(Sorted(list), (std::vector<int>{1}));
}

TEST_F(PoseStoreTest, WorldPosesComposeDownTheHierarchy) {
  GameObject& root = Create("root");
  root.GetTransform().SetPosition({10, 0, 0});
  root.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  root.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& arm = GameObject::Create("arm", &root.GetTransform());
  arm.GetTransform().SetLocalPosition({0, 0, 1});
  arm.GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  GameObject& hand = GameObject::Create("hand", &arm.GetTransform());
  hand.GetTransform().SetLocalPosition({0, 0, 1});

  // Root turns +z to +x and doubles; arm turns another quarter, so the hand's
  // +z leads to -z in the world.
  ExpectNear(arm.GetTransform().Position(), {12, 0, 0});
  // Two quarter turns point the arm's +z at world -z, and the root's scale doubles the unit
  // offset: (12, 0, 0) + 2 * (0, 0, -1) = (12, 0, -2).
  ExpectNear(hand.GetTransform().Position(), {12, 0, -2});
  ExpectNear(hand.GetTransform().Forward(), {0, 0, -1});
  ExpectNear(hand.GetTransform().LossyScale(), {2, 2, 2});
  Vec3 p, s;
  Quat r;
  hand.GetTransform().WorldPose(p, r, s);
  EXPECT_EQ(p, hand.GetTransform().Position());
  EXPECT_EQ(r, hand.GetTransform().Rotation());
  EXPECT_EQ(s, hand.GetTransform().LossyScale());

  // SetPosition takes a world position and has to store the local one that leads there. The offset
  // from the arm is (-12, 0, 0); undoing the half turn and the scale of 2 gives (6, 0, 0).
  hand.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(hand.GetTransform().Position(), {0, 0, 0});
  ExpectNear(arm.GetTransform().TransformPoint(hand.GetTransform().LocalPosition()), {0, 0, 0});
  // The hand now sits at (6, 0, 0) in the arm's space. With the root back to
  // unrotated and unscaled it only shifts: the arm stands at (10, 0, 1), turned
  // a quarter, which takes +x to -z.
  root.GetTransform().SetLocalScale({1, 1, 1});
  root.GetTransform().SetRotation(Quat::Identity());
  ExpectNear(hand.GetTransform().LocalPosition(), {6, 0, 0});
  // The hand was not touched, but the root's change reaches it two levels down: (10, 0, 1) plus 6
  // along -z is (10, 0, -5).
  ExpectNear(hand.GetTransform().Position(), {10, 0, -5});
}

TEST_F(PoseStoreTest, APoseMovedToAnotherSceneOutlivesItsSceneAndKeepsItsWatches) {
  Engine::RegisterScene("Pose Store Next", [](Scene&) {});
  GameObject& keeper = Create("keeper");
  keeper.GetTransform().SetPosition({3, 0, 4});
  GameObject& child = GameObject::Create("child", &keeper.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});
  PoseChangeList list;
  Watch(child, list, 5);
  // Only keeper is marked to survive the load; child comes along as its descendant.
  GameObject::DontDestroyOnLoad(keeper);
  engine.LoadSceneAsync("Pose Store Next");
  Step();
  // Asserted, because anchor would otherwise be made in the old scene and the part about crossing
  // stores would prove nothing.
  ASSERT_EQ(engine.ActiveScene().Name(), "Pose Store Next");

  ExpectNear(child.GetTransform().Position(), {3, 1, 4});
  list.Clear();
  keeper.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Sorted(list), (std::vector<int>{5}));
  ExpectNear(child.GetTransform().Position(), {0, 1, 0});
  // Joins a parent made in the new scene's store: walks cross stores.
  GameObject& anchor = Create("anchor");
  anchor.GetTransform().SetPosition({0, 0, 10});
  // With false the local pose is kept, so keeper's (0, 0, 0) now counts from anchor and child
  // lands at (0, 0, 10) + (0, 1, 0).
  keeper.GetTransform().SetParent(&anchor.GetTransform(), false);
  ExpectNear(child.GetTransform().Position(), {0, 1, 10});
  list.Clear();
  anchor.GetTransform().SetPosition({0, 0, 20});
  EXPECT_EQ(Sorted(list), (std::vector<int>{5}));
  GameObject::Destroy(anchor);  // ends the last poses of the old scene's store too
  // Keeper and child hang below anchor and go with it. The list is still alive and had a watch on
  // child, so it ends after the pose it watched.
  Step();
  EXPECT_EQ(engine.ActiveScene().Find("anchor"), nullptr);
}

TEST_F(PoseStoreTest, AListThatEndsFirstLeavesNoWatchBehind) {
  GameObject& a = Create("a");
  GameObject& child = GameObject::Create("child", &a.GetTransform());
  {
    // Goes out of scope with its watch still in place, so ending the list has to take the watch
    // off the pose.
    PoseChangeList shortLived;
    Watch(child, shortLived, 2);
  }
  PoseChangeList list;
  Watch(a, list, 1);
  // Moves the child directly; the next move reaches it through its parent, so an ended watch would
  // be met both ways.
  child.GetTransform().SetPosition({1, 0, 0});
  a.GetTransform().SetPosition({2, 0, 0});  // would note the ended list's watch, were it left
  EXPECT_EQ(Sorted(list), (std::vector<int>{1}));
  {
    auto another = std::make_unique<PoseChangeList>();
    Watch(a, *another, 4);
    another.reset();
  }
  // The list was not cleared, so it already holds 1 and must still hold it just once after a
  // second list has come and gone on the same pose.
  a.GetTransform().SetPosition({3, 0, 0});
  EXPECT_EQ(Sorted(list), (std::vector<int>{1}));
}

TEST_F(PoseStoreTest, ListsOfManyComponentsComeAndGoInAnyOrder) {
  // Followers own a list each: watches end by hand, by their pose's end, or with the list.
  GameObject& target = Create("target");
  std::vector<std::unique_ptr<PoseChangeList>> lists;
  std::vector<GameObject*> followers;
  for (int i = 0; i < 6; ++i) {
    lists.push_back(std::make_unique<PoseChangeList>());
    followers.push_back(&Create("follower"));
    // Each list has id 0 on the shared target and id 1 on its own follower. The target thus
    // carries six watches from six lists, which are then taken away in different ways.
    Watch(target, *lists.back(), 0);
    Watch(*followers.back(), *lists.back(), 1);
  }
  Poses().Unwatch(target.GetTransform(), *lists[0], 0);
  Poses().Unwatch(followers[0]->GetTransform(), *lists[0], 1);
  lists[0].reset();                // no watch left: nothing to drop
  lists[1].reset();                // drops both of its watches
  GameObject::Destroy(*followers[2]);  // ends one watch of list 2
  Step();
  // Lists 0 and 1 are null by now. Clearing the others discards whatever was noted so far, so the
  // results below come from the next two moves alone.
  for (auto& list : lists) {
    if (list) list->Clear();
  }
  target.GetTransform().SetPosition({1, 0, 0});
  followers[3]->GetTransform().SetPosition({0, 1, 0});
  // List 2 lost its follower and keeps only the target's id, list 3 sees both moves, and list 4's
  // follower stayed where it was.
  EXPECT_EQ(Sorted(*lists[2]), (std::vector<int>{0}));
  EXPECT_EQ(Sorted(*lists[3]), (std::vector<int>{0, 1}));
  EXPECT_EQ(Sorted(*lists[4]), (std::vector<int>{0}));
  lists[4].reset();
  target.GetTransform().SetPosition({2, 0, 0});
  // List 5 went through two moves of the target without a Clear and still holds a single 0.
  EXPECT_EQ(Sorted(*lists[5]), (std::vector<int>{0}));
}

}  // namespace
