/*
 * Plays whole gestures on the Army page and checks the deck count, the gold budget and the saved
 * formation after them. The long test then starts a battle and compares the armies standing there
 * with what was placed. The helpers find controls by name or key, turn them or world points into
 * screen positions, queue finger input there and step the engine so that the input is handled.
 * Lookups that find nothing throw with the missing name, which ends the test at that point.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UiAvailableCard.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/menu/UiPlayerCards.h"
#include "game/profile/PlayerCardsData.h"
#include "game/spawning/ModelSpawnChecker.h"
#include "game/units/Unit.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The main menu driven only through fingers on screen positions, headless, as
// a player in the window would: the Army page, the strip, the field, the bin.
class ArmyJourneyTest : public testing_support::ContentSceneTest {
 protected:
  // ScreenSize has to be static, since it is called before the base class has been built.
  ArmyJourneyTest() : ContentSceneTest(ScreenSize().first, ScreenSize().second) {
    // What the first start grants.
    for (const char* key : {"Swordsman", "Archer", "Dog"}) game::PlayerCardsData::IncreaseCardAmountBy(Card(key), 3);
  }
  // STICKCROWNS_SHOT_SIZE=WxH plays the journey on another screen (a phone's).
  static std::pair<int, int> ScreenSize() {
    int width = 1280, height = 720;
    // Without the variable, or with text that does not parse, the defaults stay. "844x390" gives
    // 844 by 390, and "800" alone changes the width and leaves the height at 720.
    if (const char* size = std::getenv("STICKCROWNS_SHOT_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    return {width, height};
  }

  static game::UnitCard& Card(const std::string& key) {
    for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
      if (card->unitNameKey == key) return *card;
    }
    throw std::runtime_error("no card " + key);
  }

  void OpenMenu() { Load("MainMenu"); }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    const engine::Scene& scene = engine.ActiveScene();
    // Collects from each root of the active scene. ButtonNamed and the search for the bin rely on
    // hidden objects being left out.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren<T>(found, false);
    return found;
  }
  engine::Button& ButtonNamed(const std::string& name) {
    // The first match is returned, so a name shared by several shown buttons gives whichever comes
    // first in the scene.
    for (engine::Button* button : All<engine::Button>()) {
      if (button->GetGameObject().Name() == name) return *button;
    }
    throw std::runtime_error("no shown button " + name);
  }
  // The button of a bottom-bar page slot.
  engine::Button& PageButton(const std::string& slot) {
    for (engine::Button* button : All<engine::Button>()) {
      // A button at the root of a scene has no parent and is passed over.
      const engine::Transform* parent = button->GetTransform().Parent();
      if (parent && parent->GetGameObject().Name() == slot) return *button;
    }
    throw std::runtime_error("no page button " + slot);
  }
  static Vec2 CentreOf(const engine::Component& control) {
    // The layouts are brought up to date first, because a rectangle read before that could belong
    // to an earlier state of the page.
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
    return engine::RectTransform::Require(control.GetGameObject()).ScreenRect().Center();
  }
  static Vec2 ScreenOf(Vec3 world) {
    const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // On the player's half of the menu field, local to the formation root.
  Vec2 FieldPoint(float x, float z) const {
    // The offset is added along the world axes to the root's position; the root's rotation and
    // scale play no part.
    return ScreenOf(Spawner().PlayerUnitsRoot()->Position() + Vec3{x, 0.f, z});
  }
  static Vec2 UnitPoint(const game::SpawnedUnit& unit) {
    // Aims 0.8 above the unit's origin, at its body and not at the ground point below it.
    return ScreenOf(unit.GetTransform().Position() + Vec3{0.f, 0.8f, 0.f});
  }

  void Tap(const engine::Component& control) {
    // Measured once, so that press and release fall on the same spot even if the press changes the
    // layout.
    const Vec2 at = CentreOf(control);
    Input().QueueDown(0, at);
    // The step between press and release puts them in different frames.
    Step();
    Input().QueueUp(0, at);
    Step();
  }
  // Down, a few frames' moves through `path`, up at its last point.
  void Drag(Vec2 from, const std::vector<Vec2>& path, int holdFrames = 0) {
    Input().QueueDown(0, from);
    // The hold happens before the first move, which is how picking up a placed unit differs from a
    // tap or a swipe.
    Step(1 + holdFrames);
    for (const Vec2& point : path) {
      Input().QueueMove(0, point);
      Step();
    }
    // With an empty path the finger is lifted where it went down.
    Input().QueueUp(0, path.empty() ? from : path.back());
    Step();
  }
  // A card pulled up out of the strip and dropped at a field point.
  void DragCardTo(const std::string& key, Vec2 target, std::function<void()> beforeDrop = nullptr) {
    const Vec2 from = CentreOf(Strip(key));
    Input().QueueDown(0, from);
    Step();
    // Straight up first, 160 in total, because a drag that starts sideways is taken by the strip
    // as a scroll and places nothing.
    for (float up : {20.f, 60.f, 110.f, 160.f}) {
      Input().QueueMove(0, from + Vec2{0.f, up});
      Step();
    }
    const Vec2 lifted = from + Vec2{0.f, 160.f};
    // Covers the rest in thirds; at t = 1 the finger is exactly on the target, so the drop needs
    // no further move.
    for (float t : {0.33f, 0.66f, 1.f}) {
      Input().QueueMove(0, lifted + (target - lifted) * t);
      Step();
    }
    // Runs while the finger is still down over the target, the moment when the ghost can be looked
    // at. The default is an empty function, which must not be called.
    if (beforeDrop) beforeDrop();
    Input().QueueUp(0, target);
    Step();
  }

  static engine::InputSystem& Input() { return *engine::InputSystem::Find(); }
  static game::UiPlayerCards& Deck() { return *game::UiPlayerCards::Instance(); }
  static int Budget() { return game::UIFormationBuildGoldChecker::Instance()->CurrentGold(); }
  static game::FormationBuildSpawner& Spawner() {
    // The settings hold the spawner under another type, and the cast gives access to the units
    // root and the formation cost.
    return *dynamic_cast<game::FormationBuildSpawner*>(game::SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
  }
  game::UiAvailableCard& Strip(const std::string& key) {
    for (game::UiAvailableCard* card : All<game::UiAvailableCard>()) {
      if (card->CardData()->unitNameKey == key) return *card;
    }
    throw std::runtime_error("no strip card " + key);
  }
  std::vector<game::SpawnedUnit*> Placed() { return All<game::SpawnedUnit>(); }
  // The faction's units other than its king.
  static std::multiset<std::string> Soldiers(game::Faction& faction) {
    // A multiset, because several soldiers of one kind may stand in the same army and their number
    // counts.
    std::multiset<std::string> keys;
    faction.ForEachUnit([&](game::FactionUnit& unit) {
      const auto* u = dynamic_cast<game::Unit*>(&unit);
      // Units that are not a game::Unit are left out too, as the cast gives null for them.
      if (u && u->UnitKeyWord() != "King" && u->UnitKeyWord() != "Castle") keys.insert(u->UnitKeyWord());
    });
    return keys;
  }

  // With STICKCROWNS_SHOT_DIR set, saves what the player sees now.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("STICKCROWNS_SHOT_DIR");
    // A variable that is unset or empty means no picture, so an ordinary run writes no files.
    if (!dir || !*dir) return;
    engine::SoftwareTarget target(engine::Screen::Width(), engine::Screen::Height());
    engine::SceneDrawer drawer;
    drawer.Draw(target);
    target.SavePng(std::string(dir) + "/" + name + ".png");
  }
};

TEST_F(ArmyJourneyTest, BuildAFormationOnTheFieldThenPlayItIntoBattle) {
  OpenMenu();
  Shot("menu");
  Tap(PageButton("Army Page Button"));
  Shot("army");
  ASSERT_NE(game::UiPlayerCards::Instance(), nullptr);
  // Empties whatever formation was there, so the counts below start at 0 and the budget at its
  // full 30.
  Tap(ButtonNamed("Clear Button"));
  ASSERT_EQ(Deck().CardsCount(), 0);
  ASSERT_EQ(Budget(), 30);

  DragCardTo("Swordsman", FieldPoint(-2.f, 1.f));
  ASSERT_EQ(Deck().CardsCount(), 1) << "a card pulled up and dropped on free ground places a unit";
  EXPECT_EQ(Budget(), 30 - Card("Swordsman").Cost());

  // The ghost over the placed unit is blocked and tinted so; over free ground it is free.
  game::SpawnedUnit* first = Placed().at(0);
  // The first flag stores CanSpawn, so true means free. Both start at the value that fails the
  // checks below, in case the callback does not run.
  bool blockedOverUnit = true, tintedBlocked = false;
  DragCardTo("Archer", FieldPoint(-2.f, 1.f), [&] {
    game::ModelSpawnChecker* ghost = game::UiFormationBuildSystem::Instance()->CurrentModel();
    // A failed assertion here leaves only the lambda; the starting values of the flags then make
    // the later checks fail as well.
    ASSERT_NE(ghost, nullptr);
    blockedOverUnit = ghost->CanSpawn();
    tintedBlocked = ghost->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>()->color ==
                    game::SettingsLoader::GetSettings().Global.spawnVisualisationColor_cannotSpawn;
    Shot("ghost-blocked");
  });
  EXPECT_FALSE(blockedOverUnit) << "the ghost over a placed unit is blocked";
  EXPECT_TRUE(tintedBlocked);
  EXPECT_EQ(Deck().CardsCount(), 1) << "a drop on a placed unit places nothing";
  // The drag may take the price while the card is in the air, so only the budget after the drop is
  // compared.
  EXPECT_EQ(Budget(), 30 - Card("Swordsman").Cost()) << "and gives the price back";

  bool freeOverGround = false;
  DragCardTo("Archer", FieldPoint(1.5f, -1.5f), [&] {
    freeOverGround = game::UiFormationBuildSystem::Instance()->CurrentModel()->CanSpawn();
  });
  EXPECT_TRUE(freeOverGround);
  EXPECT_EQ(Deck().CardsCount(), 2) << "the archer stands";
  DragCardTo("Dog", FieldPoint(3.f, 1.f));
  ASSERT_EQ(Deck().CardsCount(), 3) << "three cards dragged onto the field";
  const int afterThree = 30 - Card("Swordsman").Cost() - Card("Archer").Cost() - Card("Dog").Cost();
  EXPECT_EQ(Budget(), afterThree);
  Shot("army-three");

  // Held on a placed unit and dragged: it moves.
  const Vec3 before = first->GetTransform().LocalPosition();
  // The unit was dropped near (-2, 1) and is released near (0, -2), about 3.6 away, so the bound
  // of 1 leaves room for an inexact grip.
  Drag(UnitPoint(*first), {FieldPoint(-1.f, 0.f), FieldPoint(0.f, -1.f), FieldPoint(0.f, -2.f)}, 20);
  EXPECT_GT((first->GetTransform().LocalPosition() - before).Length(), 1.f) << "the held unit moved";
  EXPECT_EQ(Deck().CardsCount(), 3);
  EXPECT_EQ(Budget(), afterThree) << "a move costs nothing";

  // Held and dragged onto the bin: removed, its price back.
  game::SpawnedUnit* dog = nullptr;
  for (game::SpawnedUnit* unit : Placed()) {
    if (unit->UnitCard()->unitNameKey == "Dog") dog = unit;
  }
  ASSERT_NE(dog, nullptr);
  const Vec2 start = UnitPoint(*dog);
  Input().QueueDown(0, start);
  // Held as long as for the move above, so the press counts as picking the unit up and not as a
  // tap.
  Step(20);
  // A small move starts the drag and brings up the bin, which cannot be found by its tag before
  // that.
  Input().QueueMove(0, start + Vec2{40.f, 0.f});
  Step();
  engine::GameObject* bin = nullptr;
  for (engine::RectTransform* rect : All<engine::RectTransform>()) {
    if (rect->GetGameObject().CompareTag("UiBinPanel")) bin = &rect->GetGameObject();
  }
  ASSERT_NE(bin, nullptr) << "the bin shows while a unit is dragged";
  // Measured during the drag, when the bin is shown and has its place in the layout.
  const Vec2 binAt = CentreOf(*bin->GetComponent<engine::RectTransform>());
  Input().QueueMove(0, binAt);
  Step();
  Input().QueueUp(0, binAt);
  Step();
  EXPECT_EQ(Deck().CardsCount(), 2) << "dropped on the bin, the unit is gone";
  // Compared with the budget after three placements, so exactly the Dog's price must have come
  // back, no more and no less.
  EXPECT_EQ(Budget(), afterThree + Card("Dog").Cost()) << "and the budget rose by its price";

  // A short tap on a placed unit opens its card window, with the remove button.
  Input().QueueDown(0, UnitPoint(*first));
  Step();
  Input().QueueUp(0, UnitPoint(*first));
  Step();
  ASSERT_TRUE(game::SelectCardWindow::Instance()->IsOpen());
  Shot("card-window");
  Tap(ButtonNamed("Close Button"));
  EXPECT_FALSE(game::SelectCardWindow::Instance()->IsOpen());

  Tap(ButtonNamed("Back"  " Button"));
  EXPECT_EQ(game::DeckLoader::GetFormationDeck().size(), 2u) << "leaving the page saved the formation";
  EXPECT_EQ(game::DeckComparer::List().size(), 2u);

  Tap(ButtonNamed("Play Button"));  // the roulette spins, then loads the map it lands on
  // Waits at most 1200 steps for the scene to change and goes on as soon as it has.
  for (int i = 0; i < 60 * 20 && engine.ActiveScene().Name() == "MainMenu"; ++i) Step();
  // A few more steps let both formations be set up before they are counted.
  Step(3);
  ASSERT_NE(engine.ActiveScene().Name(), "MainMenu") << "Play started a battle";
  const auto& factions = game::SettingsLoader::GetSettings().Factions;
  ASSERT_EQ(factions.size(), 2u);
  game::Faction& player = *factions[0];
  game::Faction& bot = *factions[1];
  // The Dog went into the bin, so two kinds remain; the multiset makes the order of joining
  // irrelevant.
  EXPECT_EQ(Soldiers(player), (std::multiset<std::string>{"Archer", "Swordsman"})) << "the player's formation stands";
  EXPECT_GT(Soldiers(bot).size(), 0u) << "the bot's formation stands";
  // Gold not spent on the formation is what the player starts the battle with: 30 less the prices
  // of the two units that were kept.
  EXPECT_EQ(player.StartGold, 30 - Card("Swordsman").Cost() - Card("Archer").Cost());
  EXPECT_EQ(bot.StartGold, 30 - Spawner().FormationCost(1));
  // Without this, a bot with a free formation and 30 gold would pass the check above.
  EXPECT_GT(Spawner().FormationCost(1), 0);
  Shot("battle");
}

// A sideways swipe on a card scrolls the strip and never places a unit.
TEST_F(ArmyJourneyTest, ADragThatStartsAsAScrollNeverPlaces) {
  OpenMenu();
  Tap(PageButton("Army Page Button"));
  Tap(ButtonNamed("Clear Button"));
  // Takes the first shown scroll area of the page as the strip; the scroll count below would stay
  // 0 if it were another one.
  engine::ScrollRect* strip = All<engine::ScrollRect>().at(0);
  const Vec2 from = CentreOf(Strip("Archer"));
  int scrolled = 0;
  engine::EventConnection watch = strip->onValueChanged.Connect([&](Vec2) { ++scrolled; });
  // Sideways first, then up and over the field, released there: the strip keeps the gesture.
  Drag(from, {from + Vec2{-40.f, 0.f}, from + Vec2{-160.f, 10.f}, from + Vec2{-200.f, 120.f}, FieldPoint(-2.f, 1.f)});
  EXPECT_GT(scrolled, 0) << "the strip scrolled";
  EXPECT_EQ(Deck().CardsCount(), 0) << "and nothing was placed";
  EXPECT_EQ(Budget(), 30);
  EXPECT_FALSE(game::UiFormationBuildSystem::Instance()->Dragging());
}

// What the player placed is saved when the app is about to quit or be hidden, without leaving the page.
TEST_F(ArmyJourneyTest, PlacementsAreSavedWhenTheAppPauses) {
  OpenMenu();
  Tap(PageButton("Army Page Button"));
  Tap(ButtonNamed("Clear Button"));
  DragCardTo("Dog", FieldPoint(0.f, 0.f));
  ASSERT_EQ(Deck().CardsCount(), 1);
  // The Army page is still open here, so the save cannot come from the Back button.
  engine::Application::RaisePausing();
  // Read from the saved data and not from the page's own deck, which would hold the Dog even if
  // nothing had been saved.
  const auto saved = game::DeckLoader::GetFormationDeck();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].UnitCard->unitNameKey, "Dog");
}

}  // namespace
