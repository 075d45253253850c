/*
 * Checks scene loading: a load is requested by name, carried out during the next step, and
 * replaces the active scene with one filled by the registered build function. A test requests a
 * load, steps once and then looks objects up by name in the active scene. The fixture registers
 * its scenes once for the suite, as registration is static and not tied to one engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The count is static and carries over from one test to the next, so a test that reads it sets it
// to 0 first.
struct Marker : Component {
  static inline int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class SceneTest : public TestWorld {
 protected:
  static void SetUpTestSuite() {
    Engine::RegisterScene("Alpha", [](Scene& s) { s.CreateGameObject("alpha-root").AddComponent<Marker>(); });
    Engine::RegisterScene("Beta", [](Scene& s) {
      GameObject& root = s.CreateGameObject("beta-root");
      GameObject::Create("beta-child", &root.GetTransform());
    });
  }
};

TEST_F(SceneTest, LoadCompletesOnTheNextFrameAndReplacesTheScene) {
  Create("old-object");
  auto op = engine.LoadSceneAsync("Alpha");
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(engine.ActiveScene().Find("old-object"), nullptr);
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(engine.ActiveScene().Name(), "Alpha");
  EXPECT_EQ(engine.ActiveScene().Find("old-object"), nullptr);
  EXPECT_NE(engine.ActiveScene().Find("alpha-root"), nullptr);
}

TEST_F(SceneTest, SurvivorsAreKeptAndUnloadIsReported) {
  GameObject& keeper = Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is gone, so both can still be asked after the scene that
  // held the objects has been replaced.
  Ref<GameObject> keeperRef = keeper;
  Ref<GameObject> loser = Create("loser");
  std::vector<std::string> unloaded;
  auto c = engine.SceneUnloaded().Connect([&](const Scene& s) { unloaded.push_back(s.Name()); });
  engine.LoadSceneAsync("Alpha");
  Step();
  engine.LoadSceneAsync("Beta");
  Step();
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(loser);
  // The signal names the scene being left: the starting one, then Alpha. Beta is still active and
  // so is not in the list.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"", "Alpha"}));
  EXPECT_NE(engine.ActiveScene().Find("beta-child"), nullptr);
}

TEST_F(SceneTest, SceneObjectsWakeAfterTheBuildEnds) {
  Marker::awakeCount = 0;
  engine.LoadSceneAsync("Alpha");
  Step();
  EXPECT_EQ(Marker::awakeCount, 1);
}

TEST_F(SceneTest, UnknownSceneFailsAndKeepsTheCurrentOne) {
  testing_support::LogCapture log;
  Create("still-here");
  auto op = engine.LoadSceneAsync("Nowhere");
  Step();
  EXPECT_TRUE(op->failed);
  EXPECT_NE(engine.ActiveScene().Find("still-here"), nullptr);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, FindSkipsInactiveUnlessAsked) {
  GameObject& hidden = Create("hidden");
  hidden.SetActive(false);
  EXPECT_EQ(engine.ActiveScene().Find("hidden"), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("hidden", true), &hidden);
}

}  // namespace
