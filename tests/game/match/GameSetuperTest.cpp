/*
 * Loads a small battle scene built in code and checks what its setup publishes in the shared
 * settings: the two factions, the match state, the decks and the bot's preset. A test first sets
 * Options(), the settings or the saved data, then calls LoadBattle, which steps the engine once
 * and returns the scene's GameSetuper. The order matters because BuildBattle reads Options()
 * during the load. Settings and saved data outlive a single load, so tests that load twice put
 * back what they depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/BaseAIHandler.h"
#include "game/content/BattleSetup.h"
#include "game/content/GameSetuper.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/match/AutoResult.h"
#include "game/match/GameState.h"
#include "game/match/SidesHandler.h"
#include "game/match/UiFaction.h"
#include "game/spawning/UnitTargetPointSetter.h"
#include "game/units/Unit.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::Faction;
using game::GameSetuper;
using game::GameState;
using game::UnitCardPtr;

constexpr const char* kSceneName = "Test Battle Setup";

// What the next load of the test battle scene is made with.
struct SceneOptions {
  // Decides whether the bot gets an AI handler and a deck preset; its faction is published either
  // way.
  bool enableAI = true;
  bool autoResult = true;
  // The deck placed in the scene itself, which a non-empty DeckComparer list replaces.
  std::vector<UnitCardPtr> playerDeck;
};
// BuildBattle is handed nothing but the scene, so its options reach it through this one shared
// object.
SceneOptions& Options() {
  static SceneOptions options;
  return options;
}

// Counts LoadFinished from the moment the scene wakes.
struct LoadFinishedCounter : engine::Component {
  // Static, so a test can read the count without looking for the component in the scene.
  static inline int count = 0;
  void Awake() override {
    // Each load wakes a new listener, which starts the count again from zero.
    count = 0;
    // The state has to be published before this object wakes. If there is none, nothing is
    // connected and the count stays 0.
    if (GameState* state = game::SettingsLoader::GetSettings().gameState.Get()) {
      connection = state->LoadFinished().Connect([] { ++count; });
    }
  }
  engine::EventConnection connection;
};

// A small battle map as the real ones are built: the field, then the setup
// with both kings, then a listener that wakes after the setup.
void BuildBattle(engine::Scene& scene) {
  engine::GameObject& ground = scene.CreateGameObject("Main Plane");
  ground.SetLayer(13);
  // A box 0.2 high with its centre 0.1 below the origin has its top at height 0, where the bases
  // stand.
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{40.f, 0.2f, 60.f}, engine::Vec3{0.f, -0.1f, 0.f});
  ground.AddComponent<engine::NavSurface>(engine::Vec2{40.f, 60.f});
  game::BattleSetupOptions options;
  // The two bases lie 40 apart along z and are turned half a circle from each other.
  options.player = {.basePosition = {0.f, 0.f, -20.f}, .yawDegrees = 0.f, .deck = Options().playerDeck};
  options.bot = {.basePosition = {0.f, 0.f, 20.f}, .yawDegrees = 180.f};
  options.mainPlane = &ground.GetTransform();
  options.enableAI = Options().enableAI;
  game::BattleSetup setup = game::AddBattleSetup(scene, options);
  // Set after AddBattleSetup has returned, so the setuper must read this option later than its own
  // creation.
  setup.setuper->autoResultOption = Options().autoResult;
  scene.CreateGameObject("Load Listener").AddComponent<LoadFinishedCounter>();
}

class GameSetuperTest : public testing_support::UnitFixture {
 protected:
  GameSetuperTest() {
    // The static local registers the scene once, however many tests construct the fixture.
    static const bool registered = [] {
      engine::Engine::RegisterScene(kSceneName, &BuildBattle);
      return true;
    }();
    (void)registered;
    // The options and the chosen deck are shared by the whole program, so each test starts by
    // resetting them.
    Options() = {};
    game::DeckComparer::List().clear();
  }
  // Cleared again on the way out, so that a deck chosen here does not reach tests of other
  // fixtures.
  ~GameSetuperTest() override { game::DeckComparer::List().clear(); }

  GameSetuper& LoadBattle() {
    engine.LoadSceneAsync(kSceneName);
    Step();
    auto* object = engine.ActiveScene().Find("Game Setuper");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<GameSetuper>();
  }
  static game::GameSettings& Settings() { return game::SettingsLoader::GetSettings(); }
  // at() throws when fewer factions were published than a test expects.
  static Faction& Published(std::size_t i) { return *Settings().Factions.at(i); }
};

TEST_F(GameSetuperTest, OnePlayerAndOneBotArePublishedNamedAndAimedAtEachOther) {
  // Saved before the load, since the player faction picks up its level during the setup; the check
  // below expects the same 4.
  Store().SetInt(game::PlayerDataStorageHandler::CurrentLevelSaveId, 4);
  game::ApplicationEnterPoint::DisableTutorial();
  GameSetuper& setuper = LoadBattle();

  ASSERT_EQ(Settings().Factions.size(), 2u);
  Faction& player = Published(0);
  Faction& bot = Published(1);
  EXPECT_EQ(&player, setuper.players[0].get());
  EXPECT_EQ(&bot, setuper.bots[0].get());
  EXPECT_EQ(player.ID, 0);
  EXPECT_EQ(bot.ID, 1);
  EXPECT_EQ(player.ControllerRoot->GetGameObject().Name(), "Player0 Units Controller");
  EXPECT_EQ(bot.ControllerRoot->GetGameObject().Name(), "Bot0 Controller");
  // These rules are the same for both sides, apart from the layer, which depends on the ID.
  for (Faction* f : {&player, &bot}) {
    SCOPED_TRACE(f->ID);
    engine::GameObject& controller = f->ControllerRoot->GetGameObject();
    EXPECT_EQ(controller.Tag(), "FactionController");
    EXPECT_EQ(controller.Layer(), f->ID == 0 ? kPlayerLayer : kEnemyLayer);
    EXPECT_EQ(f->TargetEnemyLayer, f->EnemiesLayers);
    // Put on the enemy king at set-up; the king has taken a step since.
    EXPECT_LT(engine::Vec3::Distance(f->ControllerRoot->Position(), f->EnemyMainBuilding->Position()), 0.5f);
    EXPECT_NE(f->TargetPointSetter.Get(), nullptr);
    // The table value is cut to a whole number, so the expected amount has to be cut in the same
    // way.
    EXPECT_EQ(f->GoldRegenerationAmount,
              game::UnitsSettings::TruncateToInt(game::SettingsLoader::Parameters().GetValue("KingsMode_goldGain")));
  }
  EXPECT_EQ(player.EnemyMainBuilding.Get(), &bot.MainBuilding->GetTransform()) << "kings placed after the setup";
  EXPECT_EQ(bot.EnemyMainBuilding.Get(), &player.MainBuilding->GetTransform());
  EXPECT_EQ(player.Level, 4);
  EXPECT_EQ(game::UiFaction::Get(), &player);
  EXPECT_NE(setuper.GetGameObject().GetComponent<game::AutoResult>(), nullptr);
  EXPECT_EQ(Settings().Global.MainPlane->GetGameObject().Name(), "Main Plane");
  ASSERT_NE(game::SidesHandler::Instance(), nullptr);
  game::FactionSides& sides = game::SidesHandler::Instance()->Sides();
  ASSERT_EQ(sides.playerSide.size(), 1u);
  ASSERT_EQ(sides.enemySide.size(), 1u);
  EXPECT_EQ(sides.playerSide[0].Get(), &player);
  EXPECT_EQ(sides.enemySide[0].Get(), &bot);
}

TEST_F(GameSetuperTest, MatchStartsInPreGameAndLoadFinishedComesOnTheFirstRun) {
  // With the option off, the setuper's object must carry no AutoResult component; the test above
  // finds one with it on.
  Options().autoResult = false;
  GameSetuper& setuper = LoadBattle();
  GameState* state = Settings().gameState.Get();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state, setuper.State());
  EXPECT_EQ(state->Current(), GameState::States::PreGame);
  EXPECT_EQ(setuper.GetGameObject().GetComponent<game::AutoResult>(), nullptr);
  // Several steps, so that an event raised on each run would show up as a count above 1.
  Step(3);
  EXPECT_EQ(LoadFinishedCounter::count, 1);
  EXPECT_EQ(state->Current(), GameState::States::PreGame) << "the camera starts the battle, not the setup";
}

TEST_F(GameSetuperTest, ChosenDeckReplacesTheScenesDeckOnlyWhenNotEmpty) {
  const UnitCardPtr sceneCard = Card("Swordsman");
  const UnitCardPtr chosenCard = Card("Archer");
  struct Case {
    std::vector<UnitCardPtr> chosen;
    std::vector<UnitCardPtr> expected;
  };
  // An empty choice keeps the scene's Swordsman. A choice of Archer and Swordsman replaces that
  // deck as a whole and keeps its order.
  const Case cases[] = {{{}, {sceneCard}}, {{chosenCard, sceneCard}, {chosenCard, sceneCard}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.size());
    Options().playerDeck = {sceneCard};
    game::DeckComparer::List() = c.chosen;
    LoadBattle();
    EXPECT_EQ(Published(0).deck, c.expected);
  }
}

TEST_F(GameSetuperTest, FirstTutorialBattleGivesBothSidesItsPreset) {
  auto preset = std::make_shared<game::DeckPreset>();
  // One card with two positions, so the preset stands for two units of the same kind.
  preset->spawnedUnitData = {{Card("Swordsman"), {engine::Vec3{1.f, 0.f, 2.f}, engine::Vec3{-1.f, 0.f, 2.f}}}};
  Settings().tutorialBattle1 = preset;
  Settings().AI.BotDeckPreset = nullptr;
  game::ApplicationEnterPoint::StartTutorial();
  Options().enableAI = false;  // the bot creation would choose its own preset
  LoadBattle();
  EXPECT_EQ(Settings().AI.BotDeckPreset, preset);
  // The same preset also becomes the player's saved formation, so both sides fight with it.
  EXPECT_EQ(game::DeckLoader::GetFormationDeck(), game::DeckLoader::GetFormationDeckFromPreset(*preset));

  // The first load left its formation and preset behind. Both are cleared by hand, so that
  // anything found after the second load would have been put there by that load.
  game::DeckLoader::SaveFormationDeck({});
  game::ApplicationEnterPoint::DisableTutorial();
  Settings().AI.BotDeckPreset = nullptr;
  LoadBattle();
  EXPECT_EQ(Settings().AI.BotDeckPreset, nullptr);
  EXPECT_TRUE(game::DeckLoader::GetFormationDeck().empty());
}

}  // namespace

namespace {

TEST_F(GameSetuperTest, BotGetsItsHandlerAndPresetOnlyWithTheAIEnabled) {
  game::ApplicationEnterPoint::DisableTutorial();
  struct Case {
    bool enableAI;
    bool expectHandler;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.enableAI);
    // Cleared in each pass, or the preset chosen with the AI on would still be there when the AI
    // is off.
    Settings().AI.BotDeckPreset = nullptr;
    Options().enableAI = c.enableAI;
    GameSetuper& setuper = LoadBattle();
    ASSERT_EQ(Settings().Factions.size(), 2u) << "the bot faction exists either way";
    Faction& bot = Published(1);
    auto* handler = bot.ControllerRoot->GetGameObject().GetComponentInChildren<game::BaseAIHandler>(true);
    EXPECT_EQ(handler != nullptr, c.expectHandler);
    EXPECT_EQ(setuper.BotDeckPreset() != nullptr, c.expectHandler);
    // Holds in both cases: the same preset with the AI on, null on both sides with it off.
    EXPECT_EQ(Settings().AI.BotDeckPreset, setuper.BotDeckPreset());
    EXPECT_EQ(bot.deck.empty(), !c.expectHandler) << "the bot's deck comes from its preset";
  }
}

}  // namespace
