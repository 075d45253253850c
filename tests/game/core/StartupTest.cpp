/*
 * Plays the game's launch, the loading screen, a root object that outlives its scene and the
 * frame-rate driven resolution against an engine that the tests advance by hand. Loads are
 * asynchronous, so a test asks for a scene, steps the engine and only then looks at the active
 * scene, the stored preferences and the screen. Preferences outlive Restart while the game's
 * in-memory state does not, which lets a test stage a second launch over the data of the first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/content/GameContent.h"
#include "game/content/StartupScene.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/DDOL.h"
#include "game/core/DynamicResolutionSetter.h"
#include "game/core/SettingsLoader.h"
#include "game/core/LoadingCanvas.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::ApplicationEnterPoint;
using game::DataSyncHandler;
using game::LoadingCanvas;

class StartupTest : public game_tests::GameTest {
 protected:
  void SetUp() override { game::RegisterGameContent(); }

  // Runs the start-up scene until its first scene has loaded.
  std::string Start() {
    engine.LoadSceneAsync(std::string(game::StartupSceneName));
    // The start-up scene asks for another scene in its turn; the name read after three steps is
    // that of the scene it chose.
    Step(3);
    return engine.ActiveScene().Name();
  }
  // A new process: the settings are read again, the cards hold their authored numbers.
  void Restart() { ResetGameState(); }

  // The fallback -100 means the key was never written. It has to differ from 0, a valid amount and
  // level, and from -1, the level of a locked card.
  int StoredAmount(const std::string& key) { return Store().GetInt(key + "_savedAm", -100); }
  int StoredLevel(const std::string& key) { return Store().GetInt(key + "_savedLvl", -100); }
  // The copies the balance page grants a first drop of this card.
  static int AuthoredCopies(const std::string& key) {
    const game::UnitCardPtr card = game::SettingsLoader::GetSettings().FindCard(key);
    return card ? card->CardDefaultAmount() : -1;
  }
};

TEST_F(StartupTest, FreshInstallOpensTheFirstTutorialAndGrantsTheFirstDrop) {
  game_tests::AnalyticsRecorder analytics;
  EXPECT_EQ(Start(), "Tutorial Map 1");
  for (const char* key : {"Swordsman", "Archer", "Dog"}) {
    // Without this check an authored amount of 0 would let the next line pass with no copies
    // granted.
    EXPECT_GT(AuthoredCopies(key), 0) << key;
    EXPECT_EQ(StoredAmount(key), AuthoredCopies(key)) << key;
    EXPECT_EQ(StoredLevel(key), 0) << key;
  }
  EXPECT_EQ(StoredAmount("Ninja"), -100) << "cards outside the first drop stay untouched";
  EXPECT_EQ(analytics.Names(),
            (std::vector<std::string>{"Got new Unit : Swordsman", "Got new Unit : Archer", "Got new Unit : Dog"}));
  EXPECT_EQ(Store().GetInt("Notiff", 0), 1);
  EXPECT_TRUE(game::GameAnalytics::Initialized());
  EXPECT_TRUE(game::SocialPlatform::Initialized());
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
  EXPECT_TRUE(engine::Screen::FullScreen());
  EXPECT_EQ(engine::Screen::Width(), 1920);
  EXPECT_FALSE(DataSyncHandler::SyncInProgress());
  ASSERT_TRUE(LoadingCanvas::Instance());
  EXPECT_FALSE(LoadingCanvas::Instance()->GetGameObject().ActiveSelf()) << "the scene hides the loading screen";
  EXPECT_TRUE(engine.PersistentScene().Find("Analytics", true)) << "the analytics object survives the scene change";
}

// No stage is stored between the launches, so both take the first-drop path, and the second adds
// to the stored amount: 4 authored copies would give 4, then 8. The level stays 0 because the card
// is already unlocked.
TEST_F(StartupTest, EachStartWhileStageZeroLastsGrantsTheFirstDropOnceMore) {
  Start();
  Restart();
  game_tests::AnalyticsRecorder analytics;
  Start();
  EXPECT_EQ(StoredAmount("Swordsman"), 2 * AuthoredCopies("Swordsman"));
  EXPECT_EQ(StoredLevel("Swordsman"), 0);
  EXPECT_TRUE(analytics.events.empty()) << "already unlocked: no new-unit event";
}

TEST_F(StartupTest, LaterStagesOpenTheMenuAndGrantNothing) {
  for (int stage : {1, -1}) {
    Restart();
    // Clears what the previous pass stored, and must come before the stage is set or it would wipe
    // that as well.
    Store().DeleteAll();
    Store().SetInt("TutorialStage", stage);
    EXPECT_EQ(Start(), "MainMenu") << "stage " << stage;
    EXPECT_EQ(StoredAmount("Swordsman"), -100) << "stage " << stage;
  }
}

TEST_F(StartupTest, NotificationFlagIsWrittenOnlyOnce) {
  // Stage 1 keeps the first-drop grant from running, which would write card numbers to the store.
  Store().SetInt("TutorialStage", 1);
  Store().SetInt("Notiff", 1);
  // Nothing is pending from here on, so a change left unflushed after Start must come from
  // start-up itself.
  Store().Flush();
  Start();
  EXPECT_EQ(Store().GetInt("Notiff", 0), 1);
  EXPECT_FALSE(Store().PendingChanges());
}

TEST_F(StartupTest, AnalyticsWritesOneJsonLinePerEvent) {
  Start();
  game::GameAnalytics::NewProgressionEvent(game::ProgressionStatus::Complete, "Battle", 3);
  std::ifstream in(game::GameAnalytics::EventsFile());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Three unlock events from the fresh launch plus the battle event just sent. Whole objects are
  // compared below, so a score key on an event sent without a score would fail.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"status", "Undefined"}, {"name", "Got new Unit : Swordsman"}}));
  EXPECT_EQ(lines[3], (nlohmann::json{{"status", "Complete"}, {"name", "Battle"}, {"score", 3}}));
}

TEST_F(StartupTest, StartUpSurvivesMissingBrokenAndEmptyPages) {
  const auto& root = UseOwnAssets();
  // The explicit length keeps all 16 bytes; built from a plain C string, the text would end after
  // 8, at the first zero byte.
  WriteAsset("GameSettings/1761667677.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  WriteAsset("GameSettings/2002542924.csv", "Reward,min,max,Max,VictoriesToSet\n");
  std::filesystem::copy(m_assetRoot / "GameSettings" / "DefaultGameSettings.json",
                        root / "GameSettings" / "DefaultGameSettings.json");
  testing_support::LogCapture log;
  EXPECT_EQ(Start(), "Tutorial Map 1");
  EXPECT_TRUE(log.Contains("Dictionary is empty, can't get 'Swordsman_defaultAmount'"));
  EXPECT_EQ(StoredAmount("Swordsman"), 0) << "no default amount: the card unlocks with no copies";
  EXPECT_EQ(StoredLevel("Swordsman"), 0);
}

// The fallback 5 is a stage none of the three writers stores, so the final 0 is a value read back
// and not a missing key.
TEST_F(StartupTest, TutorialStageWritersStoreAndFlush) {
  ApplicationEnterPoint::SetTutorialMenuStage();
  EXPECT_EQ(Store().GetInt("TutorialStage", 5), 1);
  EXPECT_FALSE(Store().PendingChanges());
  ApplicationEnterPoint::DisableTutorial();
  EXPECT_EQ(Store().GetInt("TutorialStage", 5), -1);
  ApplicationEnterPoint::StartTutorial();
  EXPECT_EQ(Store().GetInt("TutorialStage", 5), 0);
}

class LoadingCanvasTest : public game_tests::GameTest {
 protected:
  void SetUp() override {
    game::RegisterGameContent();
    for (const char* name : {"Test Scene A", "Test Scene B"}) {
      // The builder runs later, when the scene is loaded, so the pointer is captured by value; it
      // stays valid because it points to a string literal.
      engine::Engine::RegisterScene(name, [name](engine::Scene& scene) { scene.CreateGameObject(name); });
    }
  }
  // Empty when there is no screen or no load has started. An operation stays on the screen after
  // its scene has opened, so the name can belong to a finished load.
  std::string PendingScene() const {
    auto canvas = LoadingCanvas::Instance();
    return canvas && canvas->LoadingOperation() ? canvas->LoadingOperation()->sceneName : "";
  }
};

TEST_F(LoadingCanvasTest, ALoadStartsAtOnceAndTheScreenShowsItsProgress) {
  LoadingCanvas::LoadScene("Test Scene A");
  ASSERT_TRUE(LoadingCanvas::Instance());
  EXPECT_TRUE(LoadingCanvas::NeedEnableLoadingScreen());
  EXPECT_TRUE(LoadingCanvas::Instance()->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(LoadingCanvas::Instance()->Fill(), 0.f);
  Step();
  EXPECT_EQ(engine.ActiveScene().Name(), "Test Scene A");
  EXPECT_EQ(LoadingCanvas::Instance()->Fill(), 1.f);
  LoadingCanvas::HideLoading();
  EXPECT_FALSE(LoadingCanvas::Instance()->GetGameObject().ActiveSelf());
  LoadingCanvas::LoadScene("Test Scene B");
  EXPECT_TRUE(LoadingCanvas::Instance()->GetGameObject().ActiveSelf()) << "one screen, shown again";
}

TEST_F(LoadingCanvasTest, LoadsAskedForDuringARebuildRunAfterItInRequestOrderOnce) {
  std::vector<std::string> seen;
  // Must be set before the loads are asked for: with no rebuild running, LoadScene starts its load
  // at once.
  DataSyncHandler::SetSyncInProgress(true);
  LoadingCanvas::LoadSceneWithActionInBetween("Test Scene A", [&] { seen.push_back("action A"); });
  // Queued between the two loads, this probe runs after A has begun and before B replaces it, so
  // the recorded text proves that the queue is worked through in request order.
  DataSyncHandler::AppendToSyncComplete([&] { seen.push_back("after A: " + PendingScene()); });
  LoadingCanvas::LoadScene("Test Scene B");
  Step();
  EXPECT_EQ(engine.ActiveScene().Name(), "") << "nothing loads while the table is rebuilt";
  EXPECT_EQ(PendingScene(), "");

  DataSyncHandler::InvokeSyncComplete();
  EXPECT_FALSE(DataSyncHandler::SyncInProgress());
  EXPECT_EQ(seen, (std::vector<std::string>{"action A", "after A: Test Scene A"}));
  EXPECT_EQ(PendingScene(), "Test Scene B");
  const auto operation = LoadingCanvas::Instance()->LoadingOperation();
  Step();
  EXPECT_EQ(engine.ActiveScene().Name(), "Test Scene B");
  DataSyncHandler::InvokeSyncComplete();
  EXPECT_EQ(LoadingCanvas::Instance()->LoadingOperation(), operation) << "a deferred load runs once";
}

TEST_F(LoadingCanvasTest, AScreenPlacedInASceneHidesUntilALoadIsRequested) {
  engine::GameObject& placed = Create("Placed Loading Screen");
  placed.AddComponent<LoadingCanvas>();
  EXPECT_FALSE(placed.ActiveSelf());
}

TEST_F(LoadingCanvasTest, AMissingTemplateStillLoadsWithABareScreen) {
  UseOwnAssets();
  WriteAsset("GameSettings/DefaultGameSettings.json", R"({"Templates": {"LoadingCanvas": "Templates/Nothing"}})");
  testing_support::LogCapture log;
  LoadingCanvas::LoadScene("Test Scene A");
  EXPECT_TRUE(log.Contains("Loading screen template 'Templates/Nothing' not found"));
  Step();
  EXPECT_EQ(engine.ActiveScene().Name(), "Test Scene A");
}

struct WakeProbe : engine::Component {
  void Awake() override { awake = true; }
  bool awake = false;
};

TEST_F(LoadingCanvasTest, ADontDestroyRootDoesNotKeepTheNextRootAsleep) {
  engine::Engine::RegisterScene("Test Scene DDOL", [](engine::Scene& scene) {
    // Keeper has to come first: it leaves the scene for the persistent one, and a walk over the
    // live list of roots would then find Probe moved into the slot just finished and pass it over.
    scene.CreateGameObject("Keeper").AddComponent<game::DDOL>();
    scene.CreateGameObject("Probe").AddComponent<WakeProbe>();
  });
  engine.LoadSceneAsync("Test Scene DDOL");
  Step();
  engine::GameObject* probe = engine.ActiveScene().Find("Probe", true);
  ASSERT_TRUE(probe);
  EXPECT_TRUE(probe->GetComponent<WakeProbe>()->awake);
  engine.LoadSceneAsync("Test Scene A");
  Step();
  EXPECT_TRUE(engine.PersistentScene().Find("Keeper"));
  EXPECT_FALSE(engine.ActiveScene().Find("Probe", true));
}

class DynamicResolutionTest : public game_tests::GameTest {};

TEST_F(DynamicResolutionTest, LowFrameRateLowersAndStoresTheResolution) {
  using game::DynamicResolutionSetter;
  DynamicResolutionSetter::SetLowestResolution({1080, 1920});
  // 34 lies just under the limit of 35, so both sides go down in one step: 1080 to 1028 and 1920
  // to 1828. The result is applied to the screen as well as stored.
  DynamicResolutionSetter::OnFPSChanged(34);
  EXPECT_EQ(DynamicResolutionSetter::LowestResolution(), (engine::Screen::Resolution{1028, 1828}));
  EXPECT_EQ(engine::Screen::Width(), 1028);
  EXPECT_EQ(engine::Screen::Height(), 1828);
  EXPECT_TRUE(engine::Screen::FullScreen());
  DynamicResolutionSetter::OnFPSChanged(35);
  EXPECT_EQ(DynamicResolutionSetter::LowestResolution().width, 1028) << "35 fps is enough";
  DynamicResolutionSetter::SetEnabled(false);
  DynamicResolutionSetter::OnFPSChanged(10);
  EXPECT_EQ(DynamicResolutionSetter::LowestResolution().width, 1028) << "disabled";
  DynamicResolutionSetter::SetEnabled(true);
  // A width of 1000 stops the lowering altogether: even at 10 fps the height stays at 1920, the
  // same height that was lowered above.
  DynamicResolutionSetter::SetLowestResolution({1000, 1920});
  DynamicResolutionSetter::OnFPSChanged(10);
  EXPECT_EQ(DynamicResolutionSetter::LowestResolution(), (engine::Screen::Resolution{1000, 1920}));
}

// The first query captures 2400 by 1080 as the default, so the later 800 by 600 does not alter it.
// With only ResolutionX stored, the width becomes 1500 and the height falls back to the captured
// 1080, not to 600.
TEST_F(DynamicResolutionTest, WithoutAStoredSizeTheScreensOwnIsUsed) {
  engine::Screen::SetDisplayResolution(2400, 1080);
  EXPECT_EQ(game::DynamicResolutionSetter::LowestResolution(), (engine::Screen::Resolution{2400, 1080}));
  engine::Screen::SetDisplayResolution(800, 600);
  EXPECT_EQ(game::DynamicResolutionSetter::DefaultResolution(), (engine::Screen::Resolution{2400, 1080}))
      << "captured at first use";
  Store().SetInt("ResolutionX", 1500);
  ApplicationEnterPoint::SetResolution();
  EXPECT_EQ(engine::Screen::Width(), 1500);
  EXPECT_EQ(engine::Screen::Height(), 1080);
}

}  // namespace
