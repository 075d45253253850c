/*
 * Pins down when the engine calls a component's hooks. Probe components append "id:hook" to one
 * global list, and tests compare that list after adding, enabling, disabling or destroying things
 * and after running frames with Step. Some hooks fire inside the call that causes them, while
 * start, the updates and destruction wait for a frame. Tests therefore clear the list between
 * phases, so that each comparison covers one phase only.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by all probes, so the order of entries also shows the order between components.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : m_id(std::move(id)) {}
  void Awake() override { g_calls.push_back(m_id + ":awake"); }
  void OnEnable() override { g_calls.push_back(m_id + ":enable"); }
  void Start() override { g_calls.push_back(m_id + ":start"); }
  void Update() override { g_calls.push_back(m_id + ":update"); }
  void FixedUpdate() override { g_calls.push_back(m_id + ":fixed"); }
  void LateUpdate() override { g_calls.push_back(m_id + ":late"); }
  void OnDisable() override { g_calls.push_back(m_id + ":disable"); }
  void OnDestroy() override { g_calls.push_back(m_id + ":destroy"); }

 private:
  std::string m_id;
};

class LifecycleTest : public TestWorld {
 protected:
  // The list is global and outlives a test, so each one must begin by emptying it.
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, RunsHooksInOrderAcrossFrames) {
  GameObject& go = Create("probe");
  go.AddComponent<Probe>("p");
  // Awake and enable run inside AddComponent; start waits for the first frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:awake", "p:enable"}));
  g_calls.clear();
  // Matches the fixed step to the 1/60 s frame, so that one Step gives one fixed update.
  Time::SetFixedDeltaTime(1.f / 60.f);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:start", "p:update", "p:late", "p:fixed"}));
  g_calls.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  Step();
  // An object marked for destruction still gets its full last frame; disable and destroy follow
  // after the fixed update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:update", "p:late", "p:fixed", "p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectSleepsUntilActivated) {
  GameObject& go = Create("sleeper");
  go.SetActive(false);
  go.AddComponent<Probe>("s");
  Step();
  EXPECT_TRUE(g_calls.empty());
  go.SetActive(true);
  // SetActive runs the hooks at once, without a Step. Awake was held back because the component
  // was added to an inactive object.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s:awake", "s:enable"}));
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s:awake", "s:enable", "s:disable", "s:enable"})) << "awake runs once";
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
  GameObject& parent = Create("parent");
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  child.AddComponent<Probe>("c");
  g_calls.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag stays set; only the state it takes from its parent changes.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, TemplateComponentsWakeAfterTheBuilderSetThemUp) {
  struct Configured : Component {
    int value = 0;
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  // The value is set after AddComponent returns, when a plain AddComponent on an active object
  // would already have run Awake. Instantiate must hold Awake back until the builder is done, or
  // seenAtAwake would be 0.
  Template tmpl{"Thing", [](GameObject& root) { root.AddComponent<Configured>().value = 7; }};
  GameObject& go = GameObject::Instantiate(tmpl, Vec3{1, 2, 3}, Quat::Identity());
  ASSERT_NE(go.GetComponent<Configured>(), nullptr);
  EXPECT_EQ(go.GetComponent<Configured>()->seenAtAwake, 7);
  EXPECT_EQ(go.GetTransform().Position(), (Vec3{1, 2, 3}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
  GameObject& go = Create("probe");
  auto& p = go.AddComponent<Probe>("p");
  Step();
  p.SetEnabled(false);
  // Cleared after SetEnabled, which logs "p:disable" itself; the check below is about the frames
  // alone.
  g_calls.clear();
  Step(2);
  EXPECT_TRUE(g_calls.empty());
  p.SetEnabled(true);
  Step();
  EXPECT_EQ(g_calls.front(), "p:enable");
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p:start"), 0) << "start runs once";
}

TEST_F(LifecycleTest, RefToDestroyedComponentReadsNull) {
  GameObject& go = Create("probe");
  Ref<Probe> ref = go.AddComponent<Probe>("p");
  Ref<GameObject> objRef = go;
  Ref<Transform> trRef = go.GetTransform();
  ASSERT_TRUE(ref);
  GameObject::Destroy(go);
  // Destroy only marks the object, so refs stay valid for the rest of the frame and turn null
  // together once it ends.
  EXPECT_TRUE(ref) << "still alive until the end of the frame";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(trRef);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject& go = Create("holder");
  Ref<Probe> ref = go.AddComponent<Probe>("p");
  GameObject::Destroy(*ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
  // The transform is not counted as a component: the object still has one, yet the count is zero.
  EXPECT_EQ(go.ComponentCount(), 0u);
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      // The ref is tested first because Update runs every frame, and after the victim's
      // destruction there is nothing left to dereference.
      if (victim) GameObject::Destroy(*victim);
    }
  };
  GameObject& victim = Create("victim");
  victim.AddComponent<Probe>("v");
  GameObject& killer = Create("killer");
  killer.AddComponent<Killer>().victim = victim;
  Step();
  // One Step is enough: the destruction asked for in Update is carried out at the end of that same
  // frame.
  EXPECT_EQ(engine.ActiveScene().Find("victim"), nullptr);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "v:destroy"), g_calls.end());
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
  GameObject& parent = Create("parent");
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  child.AddComponent<Probe>("c");
  // Only the parent is destroyed, so the ref and the log entry show that the child went with it.
  Ref<GameObject> childRef = child;
  GameObject::Destroy(parent);
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "c:destroy"), g_calls.end());
}

}  // namespace

namespace {

// A probe whose wish for fixed updates can be changed from outside while it runs.
class SometimesFixed : public Probe {
 public:
  using Probe::Probe;
  void WantFixed(bool wanted) { SetFixedUpdateWanted(wanted); }
};

// Turning the physics step off and on again leaves the other hooks where they were.
TEST_F(LifecycleTest, FixedUpdateCanBeTurnedOffAndOnWhileTheOtherHooksRun) {
  Time::SetFixedDeltaTime(1.f / 60.f);
  auto& a = Create("a").AddComponent<SometimesFixed>("a");
  Create("b").AddComponent<Probe>("b");
  Step();
  g_calls.clear();
  a.WantFixed(false);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late", "b:fixed"}));
  g_calls.clear();
  // Rejoining puts a at the end of the fixed list, now b, a, while the update and late lists stay
  // a, b. Walked from the end, that gives b, a for updates but a, b for fixed.
  a.WantFixed(true);
  a.WantFixed(true);  // twice: still one call a step
  Step();
  // Lists run from their end every other frame, so no component keeps the lead.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:update", "a:update", "b:late", "a:late", "a:fixed", "b:fixed"}))
      << "back, after the ones that never left (this frame runs from the end)";
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late", "b:fixed", "a:fixed"}))
      << "and from the front the next";
  g_calls.clear();
  a.SetEnabled(false);
  // Toggling the wish while disabled must not put the component back on the list; the wish is
  // remembered and takes effect when it is enabled again.
  a.WantFixed(false);
  a.WantFixed(true);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:disable", "b:update", "b:late", "b:fixed"}))
      << "a disabled component stays out";
  g_calls.clear();
  a.SetEnabled(true);
  Step();
  // Counts instead of comparing the whole list: what matters is that the toggling left neither a
  // missing nor a doubled entry.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:fixed"), 1);
}

}  // namespace
