/*
 * Exercises the shared plumbing that game objects communicate through and load resources with:
 * event channels, components that listen to them, lazily found singletons, the resource cache and
 * the debug log switch. The tests concentrate on lifetimes, such as a listener that leaves during
 * a raise, a component that is disabled or destroyed, and a scene that is unloaded beneath a
 * cache. Where destruction or a scene change is involved, a Step follows the request and only then
 * is the result checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/CachedResourcesLoader.h"
#include "game/core/EditorDebug.h"
#include "game/core/GameEventChannels.h"
#include "game/core/LazySingleton.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Unregisters itself when it hears the event.
class LeavingListener : public IGameEventListener<int> {
 public:
  // Keeps references to the channel and the log, so both must outlive the listener.
  LeavingListener(IntEvent& channel, std::vector<int>& log, int id) : m_channel(channel), m_log(log), m_id(id) {}
  void OnEventRaised(const int&) override {
    // The ID is recorded before leaving, so the log shows that the call did arrive.
    m_log.push_back(m_id);
    m_channel.UnregisterListener(*this);
  }

 private:
  IntEvent& m_channel;
  std::vector<int>& m_log;
  int m_id;
};

class Recorder : public IGameEventListener<int> {
 public:
  Recorder(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
  void OnEventRaised(const int&) override { m_log.push_back(m_id); }

 private:
  std::vector<int>& m_log;
  int m_id;
};

TEST(ChannelTest, RaisesLastToFirstAndSurvivesSelfRemoval) {
  IntEvent channel;
  std::vector<int> heard;
  Recorder first(heard, 1);
  LeavingListener middle(channel, heard, 2);
  Recorder last(heard, 3);
  channel.RegisterListener(first);
  channel.RegisterListener(middle);
  channel.RegisterListener(middle);  // twice is once
  channel.RegisterListener(last);
  EXPECT_EQ(channel.ListenerCount(), 3u);
  channel.Raise(5);
  // Going from last to first is what makes leaving harmless: when 2 removes itself from 1, 2, 3,
  // only 3 moves down, and it has already been called. Listener 1 keeps its place and is still
  // reached.
  EXPECT_EQ(heard, (std::vector<int>{3, 2, 1})) << "nobody is skipped when a listener leaves";
  EXPECT_EQ(channel.ListenerCount(), 2u);
}

class ChannelComponentTest : public TestWorld {};

TEST_F(ChannelComponentTest, ListenerComponentIsRegisteredExactlyWhileEnabled) {
  // The test holds the channel itself, so its listener count can still be read after the listening
  // object is destroyed.
  auto channel = std::make_shared<VoidEvent>();
  GameObject& go = Create("listener");
  auto& listener = go.AddComponent<VoidListener>();
  listener.SetGameEvent(channel);
  int responses = 0;
  auto c = listener.EventResponse().Connect([&](const Void&) { ++responses; });
  channel->Raise();
  EXPECT_EQ(responses, 1);
  go.SetActive(false);
  // This raise is missed for good: it is not stored and delivered on enabling, which is why the
  // count below reaches 2 and not 3.
  channel->Raise();
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(channel->ListenerCount(), 0u);
  go.SetActive(true);
  channel->Raise();
  EXPECT_EQ(responses, 2);
  GameObject::Destroy(go);
  Step();
  EXPECT_EQ(channel->ListenerCount(), 0u);
}

struct Solo : LazySingleton<Solo> {
  // Counted per instance, so the test can tell whose hook has run.
  int created = 0;
  void OverrideableCreate() override { ++created; }
};

TEST_F(ChannelComponentTest, LazySingletonKeepsTheFirstAndReadsNullOnceDestroyed) {
  GameObject& a = Create("a");
  Solo& first = a.AddComponent<Solo>();
  Solo& second = Create("b").AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), &first);
  EXPECT_EQ(second.created, 1) << "every copy still runs its creation hook";
  GameObject::Destroy(a);
  Step();
  // The copy on "b" is still alive but does not move up into the empty place. The next one created
  // takes it, as the third does below.
  EXPECT_EQ(Solo::Instance(), nullptr);
  Solo& third = Create("c").AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), &third);
}

class CachedResourcesLoaderTest : public TestWorld {
 protected:
  static void SetUpTestSuite() {
    // The builders are empty because the tests only need the template and the scene to be known by
    // name. Registration happens once for the whole suite.
    Resources::RegisterTemplate("Tests/CachedThing", [](GameObject&) {});
    Engine::RegisterScene("CacheSceneA", [](Scene&) {});
  }
};

TEST_F(CachedResourcesLoaderTest, LoadsOnceCachesMissesAndRejectsAnotherType) {
  LogCapture log;
  CachedResourcesLoader* loader = CachedResourcesLoader::New(nullptr);
  ASSERT_NE(loader, nullptr);
  // Only one loader may exist, so a second request gets null and a log entry, not the existing
  // loader.
  EXPECT_EQ(CachedResourcesLoader::New(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("CachedResourcesLoader already exist"));

  auto first = loader->Load<Template>("Tests/CachedThing");
  auto again = loader->Load<Template>("Tests/CachedThing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_EQ(loader->Load<Template>("Tests/Missing"), nullptr);
  EXPECT_EQ(loader->Load<Template>("Tests/Missing"), nullptr);
  // Four requests were made for two paths, and the repeats were answered from the cache, including
  // the null for the missing one.
  EXPECT_EQ(loader->LoadCount(), 2) << "each path is loaded once, misses included";
  // The entry is cached as a Template, so asking for it as a string must fail with a message
  // instead of handing out a pointer of the wrong type.
  EXPECT_EQ(loader->Load<std::string>("Tests/CachedThing"), nullptr);
  EXPECT_TRUE(log.Contains("another type"));
}

TEST_F(CachedResourcesLoaderTest, AnotherScenesUnloadLeavesTheCacheIntact) {
  GameObject& keeper = Create("keeper");
  // Without this the loader would be destroyed along with its scene, and there would be no cache
  // left to look at.
  GameObject::DontDestroyOnLoad(keeper);
  CachedResourcesLoader* loader = CachedResourcesLoader::New(&keeper.GetTransform());
  ASSERT_NE(loader, nullptr);
  loader->Load<Template>("Tests/CachedThing");
  engine.LoadSceneAsync("CacheSceneA");
  Step();  // unloads the loader's own scene: emptied
  EXPECT_EQ(loader->CachedCount(), 0u);
  // Now the loader's scene is gone; a later unload of another scene leaves it alone.
  loader->Load<Template>("Tests/CachedThing");
  // The same scene name is loaded again, so the scene unloaded now is the first CacheSceneA, which
  // is not the one the loader was made in.
  engine.LoadSceneAsync("CacheSceneA");
  Step();
  EXPECT_EQ(loader->CachedCount(), 1u);
}

TEST(EditorDebugTest, SilentUnlessEnabled) {
  LogCapture log;
  // The switch is shared by the whole process, so the test sets it before relying on it and turns
  // it off again at the end.
  EditorDebug::SetEnabled(false);
  EditorDebug::LogError("quiet");
  EXPECT_EQ(log.Records().size(), 0u);
  EditorDebug::SetEnabled(true);
  EditorDebug::LogError("loud");
  EXPECT_TRUE(log.Contains("loud"));
  EditorDebug::SetEnabled(false);
}

}  // namespace
