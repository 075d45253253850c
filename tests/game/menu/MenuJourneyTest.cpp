/*
 * Plays through the menu by tapping screen positions and letting time pass, then judges the
 * outcome by which objects are active, which messages show and which scene is loaded. One journey
 * goes from page switching through the roulette into a battle that must match the tile it stopped
 * on and the saved deck; the other shows that an empty army keeps Play from getting that far.
 * Saves are prepared before the menu opens. The waits follow the roulette's timeline, so changing
 * its durations means changing them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/profile/LevelPick.h"
#include "game/profile/LevelPickingWindow.h"
#include "tests/support/ContentSceneTest.h"

namespace {

// The menu as a player meets it on a 1280 x 720 screen: nothing but finger
// taps at screen positions, from the bottom bar to a battle.
class MenuJourneyTest : public testing_support::ContentSceneTest {
 protected:
  void OpenMenu() {
    Load("MainMenu", 3);
    ASSERT_EQ(engine.ActiveScene().Name(), "MainMenu");
  }
  // Lays the canvas out before reading the rectangle, so the tap lands where the object is now. A
  // missing object fails the test and gives the zero position; an object found must have a canvas
  // above it.
  engine::Vec2 CentreOf(const std::string& name) {
    engine::GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {};
    object->GetComponentInParent<engine::Canvas>()->UpdateLayoutForScreen();
    return engine::RectTransform::Require(*object).ScreenRect().Center();
  }
  // An object that cannot be found counts as not shown, and one that is itself active but has an
  // inactive parent does too.
  bool Shown(const std::string& name) {
    engine::GameObject* object = Find(name);
    return object && object->ActiveInHierarchy();
  }
  std::vector<std::string> MessagesShown() {
    std::vector<std::string> texts;
    if (engine::GameObject* root = Find("Messages")) {
      for (std::size_t i = 0; i < root->GetTransform().ChildCount(); ++i) {
        const engine::GameObject& message = root->GetTransform().Child(i).GetGameObject();
        // A message already destroyed may still hang under its parent for a while, so it is left
        // out.
        if (auto* text = message.GetComponentInChildren<engine::Text>(); text && !message.IsDestroyed()) {
          texts.push_back(text->GetText());
        }
      }
    }
    return texts;
  }
  std::vector<game::LevelPick*> Tiles() {
    std::vector<game::LevelPick*> tiles;
    // Without a strip in the scene the list is simply empty.
    if (engine::GameObject* strip = Find("Tiles")) strip->GetComponentsInChildren(tiles);
    return tiles;
  }
  // The tile under the strip's centre mark.
  game::LevelPick* CentredTile() {
    const float mark = CentreOf("Centre Mark").x;
    for (game::LevelPick* tile : Tiles()) {
      const engine::Rect r = engine::RectTransform::Require(tile->GetGameObject()).ScreenRect();
      // Less than one pixel off the mark counts as centred, so a strip resting between two tiles
      // gives null.
      if (std::fabs(r.Center().x - mark) < 1.f) return tile;
    }
    return nullptr;
  }
  // Two units of two cards, as the deck screen leaves them: saved, and listed as the battle deck.
  static void PlaceFormation() {
    std::vector<game::SpawnedUnitData> units;
    for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().UnitCards) {
      if (card->unitNameKey == "Ninja" || card->unitNameKey == "Healer") {
        units.push_back({card, {-2.f, 0.f, -3.f}});
        // Cards are listed in the order of the settings' card list, not of the condition above,
        // and that order is what the battle's card bar is later compared with.
        game::DeckComparer::List().push_back(card);
      }
    }
    game::DeckLoader::SaveFormationDeck(units);
  }
};

TEST_F(MenuJourneyTest, TheBottomBarSwitchesPagesAndPlaySpinsTheRouletteIntoABattleOfTheDeck) {
  PlaceFormation();
  // Names the level played last before the menu opens, so that the roulette has one to avoid.
  Store().SetString(game::LevelPickingWindow::LastLevelSave, "Battle Map 1");
  OpenMenu();
  EXPECT_TRUE(Shown("HomePage"));
  EXPECT_FALSE(Shown("ArmyPage"));
  EXPECT_TRUE(Shown("Play Button"));

  Tap(CentreOf("Army Page Button"));
  EXPECT_TRUE(Shown("ArmyPage"));
  EXPECT_FALSE(Shown("HomePage"));
  EXPECT_FALSE(Shown("Play Button")) << "Play lives on the home page";
  Tap(CentreOf("Battle Page Button"));
  EXPECT_TRUE(Shown("HomePage"));
  EXPECT_FALSE(Shown("ArmyPage"));

  EXPECT_FALSE(Shown("Level Roulette"));
  Tap(CentreOf("Play Button"));
  EXPECT_TRUE(Shown("Level Roulette"));
  EXPECT_TRUE(MessagesShown().empty()) << "a formation with units plays without a word";
  StepSeconds(0.5f);
  EXPECT_NEAR(Find("Level Roulette")->GetComponent<engine::CanvasGroup>()->alpha, 1.f, 0.05f) << "faded in";
  engine::GameObject* tiles = Find("Tiles");
  ASSERT_NE(tiles, nullptr);
  // The position is taken early in the spin, so that a different value a second later proves the
  // strip is moving.
  const float start = engine::RectTransform::Require(*tiles).anchoredPosition.x;
  StepSeconds(1.f);
  Tap(CentreOf("Play Button"));  // a tap through the roulette reaches nothing
  EXPECT_NE(engine::RectTransform::Require(*tiles).anchoredPosition.x, start) << "the strip spins";
  EXPECT_EQ(engine.ActiveScene().Name(), "MainMenu");

  // 2 s of fling from 0.3 s on, 3 s of slowing down, then the snap: settled by 6 s.
  StepSeconds(4.5f);
  // The waits since the tap on Play add up to 0.5 + 1 + 4.5 = 6 seconds, by which time the strip
  // is at rest and the battle has not loaded yet.
  const game::LevelPick* centred = CentredTile();
  ASSERT_NE(centred, nullptr) << "the strip stopped on a tile";
  for (const game::LevelPick* tile : Tiles()) {
    EXPECT_LE(tile->resizableRect->sizeDelta.x, centred->resizableRect->sizeDelta.x) << "the centred tile is the largest";
  }
  // The name is copied out now because the tile belongs to the menu scene, which is replaced
  // during the next wait.
  const std::string shown = centred->level.sceneName;
  StepSeconds(1.f);  // a second to look at it, half a second of fade
  const std::string battle = engine.ActiveScene().Name();
  EXPECT_EQ(battle, shown) << "the battle is the one the strip stopped on";
  EXPECT_NE(battle, "MainMenu") << "the roulette loads a battle about 7 s after Play";
  EXPECT_NE(battle, "Battle Map 1") << "never the level played last";
  EXPECT_EQ(Store().GetString(game::LevelPickingWindow::LastLevelSave), battle);

  // A few frames let the battle build its card bar before the buttons are collected.
  Step(3);
  std::vector<std::string> bar;
  const engine::Scene& scene = engine.ActiveScene();
  std::vector<game::UiUnitCardButton*> buttons;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(buttons);
  for (game::UiUnitCardButton* button : buttons) bar.push_back(button->GetUnitCard()->unitNameKey);
  EXPECT_EQ(bar, (std::vector<std::string>{"Ninja", "Healer"})) << "the battle's card bar is the deck";
}

TEST_F(MenuJourneyTest, WithoutAUnitPlaySaysWhatIsMissingAndNeverOpensTheRoulette) {
  game::DeckLoader::SaveFormationDeck({});  // an army emptied by the player (with none saved, the starter one stands)
  OpenMenu();
  EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Add more cards"}) << "said when the menu opens";
  // Waits longer than the message stays up, so the one seen after the tap below is a new one.
  StepSeconds(3.5f);
  EXPECT_TRUE(MessagesShown().empty());
  Tap(CentreOf("Play Button"));
  EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Add more cards"}) << "and again at a tap on Play";
  // The roulette would have loaded a battle about 7 seconds after Play, so 8 seconds cover its
  // full course.
  StepSeconds(8.f);
  EXPECT_FALSE(Shown("Level Roulette"));
  Tap(CentreOf("Army Page Button"));
  // Leaving the home page takes the message away at once; no time is stepped here for it to run
  // out.
  EXPECT_TRUE(MessagesShown().empty());
  Tap(CentreOf("Battle Page Button"));
  EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Add more cards"}) << "and when the player comes back";
  Tap(CentreOf("Play Button"));
  // The second wait repeats the check after a page switch, so coming back to the home page must
  // not unlock Play either.
  StepSeconds(8.f);
  EXPECT_FALSE(Shown("Level Roulette"));
  EXPECT_EQ(engine.ActiveScene().Name(), "MainMenu");
}

}  // namespace
