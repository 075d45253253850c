/*
 * Drives the deck-building page of the loaded menu scene through its own singletons and buttons,
 * checking gold budget, card strip, placed units and saved formation against each other. Profile,
 * prices and saved formation are static game state set before the page opens, because opening it
 * spawns the saved units and pays for them. The helpers then read that state back: units counted
 * by the deck view, gold by the budget checker, and distinct cards by the battle deck list. Tests
 * that need an empty field save an empty formation first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationBuildSpawner.h"
#include "engine/ui/Text.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UiAvailableCard.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/menu/UiPlayerCards.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using game::UnitCard;

// The deck screen of the real menu scene, its Army page shown.
class DeckScreenTest : public testing_support::ContentSceneTest {
 protected:

  // Compares name keys over the full card list, locked cards included. An unknown key gives null,
  // and the other helpers dereference the result at once, so tests must pass keys that exist in
  // the content.
  static game::UnitCardPtr Card(const std::string& key) {
    for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
      if (card->unitNameKey == key) return card;
    }
    return nullptr;
  }
  // Three copies is the default that the upgrade test later expects to find untouched in the
  // card's amount.
  static void Own(const std::string& key, int copies = 3) { game::PlayerCardsData::IncreaseCardAmountBy(*Card(key), copies); }
  // Copies the current parameter table, changes one price and installs the whole table again, so
  // the other parameters keep their values. Call it before the page opens, or the saved formation
  // is paid for at the old price.
  static void SetPrice(const std::string& key, float price) {
    game::ParameterDictionary table = game::SettingsLoader::Parameters().Parameters();
    table[key + "_price"] = price;
    SetParameters(std::move(table));
  }
  void OpenArmyPage() {
    Load("MainMenu");
    std::vector<engine::Button*> buttons;
    const engine::Scene& scene = engine.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren<engine::Button>(buttons, false);
    for (engine::Button* button : buttons) {
      // The button component sits on a child, so it is the parent's name that identifies it.
      if (button->GetTransform().Parent() && button->GetTransform().Parent()->GetGameObject().Name() == "Army Page Button") button->Press();
    }
    Step();
    // A fatal assertion leaves this helper but not the test that called it, so later lines of the
    // test still run.
    ASSERT_NE(game::UiFormationBuildSystem::Instance(), nullptr) << "the Army page is shown";
  }
  static game::UiPlayerCards& Deck() { return *game::UiPlayerCards::Instance(); }
  // The global setting holds a base type; the cast must succeed, since its result is dereferenced
  // without a check.
  static game::FormationBuildSpawner& Spawner() {
    return *dynamic_cast<game::FormationBuildSpawner*>(game::SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
  }
  static int Budget() { return game::UIFormationBuildGoldChecker::Instance()->CurrentGold(); }
  static std::vector<std::string> DeckList() {
    std::vector<std::string> keys;
    for (const game::UnitCardPtr& card : game::DeckComparer::List()) keys.push_back(card->unitNameKey);
    return keys;
  }
  // Repeats by hand the steps of placing a unit: spawn it, pay its cost, register it with the
  // deck, then refresh the cards so counts and deck list include it. The result of Spend is not
  // looked at, so callers must keep the total within the budget of 30.
  game::SpawnedUnit& Place(const std::string& key, engine::Vec3 at) {
    game::SpawnedUnit* unit = Spawner().SpawnUnitByCard(Card(key), at);
    game::UIFormationBuildGoldChecker::Instance()->Spend(Card(key)->Cost(), false);
    Deck().AddSpawnedUnit(*unit);
    Deck().UpdateCards();
    return *unit;
  }
};

TEST_F(DeckScreenTest, ASavedFormationDearerThanTheBudgetLoadsUntilTheBudgetEndsAndLogsTheCut) {
  Own("Brute");
  SetPrice("Brute", 12.f);
  const game::UnitCardPtr brute = Card("Brute");
  // Three units at 12 each would cost 36. The first two take 24 of the 30 gold and leave 6, which
  // cannot pay for the third.
  game::DeckLoader::SaveFormationDeck({{brute, {-2.f, 0.f, 0.f}}, {brute, {0.f, 0.f, 0.f}}, {brute, {2.f, 0.f, 0.f}}});
  // The capture has to exist before the page opens, because the message is logged while the saved
  // units are being spawned.
  testing_support::LogCapture log;
  OpenArmyPage();
  EXPECT_EQ(Deck().CardsCount(), 2);
  EXPECT_EQ(Budget(), 6);
  EXPECT_TRUE(log.Contains("Cant spawn more units from prefs because gold is over"));
  // The deck list names a card once however many of its units stand, so two units give one key.
  EXPECT_EQ(DeckList(), std::vector<std::string>{"Brute"});
  EXPECT_EQ(game::DeckLoader::GetFormationDeck().size(), 3u) << "what was saved is kept until the player saves again";
}

TEST_F(DeckScreenTest, TheStripShowsUnlockedCardsByUnlockLevelThenLockedOnesByUnlockLevel) {
  Own("Swordsman");
  Own("Hunter");  // a late card owned early
  OpenArmyPage();
  std::vector<game::UiAvailableCard*> strip;
  for (const auto& view : Deck().AvailableCards()) strip.push_back(view.Get());
  // The order in which the view hands out its cards is not assumed to be the order on screen; the
  // sibling index is what places them in the strip.
  std::sort(strip.begin(), strip.end(), [](auto* a, auto* b) {
    return a->GetTransform().SiblingIndex() < b->GetTransform().SiblingIndex();
  });
  ASSERT_EQ(strip.size(), game::PlayerCardsData::AllUnitCards().size());
  bool seenLocked = false;
  int lastLevel = -1000;
  for (const game::UiAvailableCard* view : strip) {
    const UnitCard& card = *view->CardData();
    SCOPED_TRACE(card.unitNameKey);
    // The first locked card starts the second group. The level is reset to a floor here because
    // locked cards may unlock earlier than an owned late card such as Hunter, and comparing across
    // the border would fail a correct strip.
    if (!card.IsUnlocked() && !seenLocked) {
      seenLocked = true;
      lastLevel = -1000;
    }
    // After the first locked card the flag stays set, so an unlocked card further along fails
    // here.
    EXPECT_EQ(card.IsUnlocked(), !seenLocked) << "no unlocked card after a locked one";
    EXPECT_GE(card.CardUnlockLevel(), lastLevel) << "ascending unlock level within each group";
    lastLevel = card.CardUnlockLevel();
  }
  EXPECT_EQ(strip[0]->CardData()->unitNameKey, "Swordsman");
  EXPECT_EQ(strip[1]->CardData()->unitNameKey, "Hunter");
  EXPECT_TRUE(seenLocked);
}

TEST_F(DeckScreenTest, DeletingEveryUnitOfACardKeepsItsEntryAndDropsItFromTheDeck) {
  Own("Swordsman");
  Own("Dog");
  // An empty formation saved on purpose differs from having none saved, which would bring in the
  // starter army and upset the counts below.
  game::DeckLoader::SaveFormationDeck({});
  OpenArmyPage();
  game::SpawnedUnit& a1 = Place("Swordsman", {-2.f, 0.f, 0.f});
  game::SpawnedUnit& a2 = Place("Swordsman", {0.f, 0.f, 0.f});
  Place("Dog", {2.f, 0.f, 0.f});
  EXPECT_EQ(Deck().CardsCount(), 3);
  EXPECT_EQ(DeckList(), (std::vector<std::string>{"Swordsman", "Dog"}));
  game::UiFormationBuildSystem& build = *game::UiFormationBuildSystem::Instance();
  build.DeleteUnit(a1);
  build.DeleteUnit(a2);
  EXPECT_EQ(Deck().CardsCount(), 1);
  // An entry without units is still held by the deck view but is not listed for battle, which is
  // why the two checks differ for the same card.
  EXPECT_TRUE(Deck().HasEntry(Card("Swordsman"))) << "the emptied entry stays";
  EXPECT_EQ(DeckList(), std::vector<std::string>{"Dog"});
  EXPECT_EQ(Budget(), 30 - Card("Dog")->Cost()) << "both prices came back";
  // A card placed again goes back to its first place in the saved order.
  Place("Swordsman", {-1.f, 0.f, 1.f});
  // The formation is read back after leaving by the back button. Swordsman was placed last this
  // time yet comes first, because its emptied entry kept its position ahead of Dog.
  Deck().OnBackButtonClicked();
  const auto saved = game::DeckLoader::GetFormationDeck();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].UnitCard->unitNameKey, "Swordsman");
  EXPECT_EQ(saved[1].UnitCard->unitNameKey, "Dog");
}

TEST_F(DeckScreenTest, TheBudgetNeverGoesBelowZeroNorAboveThirty) {
  game::DeckLoader::SaveFormationDeck({});
  OpenArmyPage();
  game::UIFormationBuildGoldChecker& budget = *game::UIFormationBuildGoldChecker::Instance();
  testing_support::LogCapture log;
  EXPECT_TRUE(budget.Spend(25, false));
  // From 30, spending 25 leaves 5, so a price of 6 is refused whole and the 5 stay as they were.
  EXPECT_FALSE(budget.Spend(6, false));
  EXPECT_TRUE(log.Contains("Can't spend because gold cannot be less than zero"));
  EXPECT_EQ(budget.CurrentGold(), 5);
  // 5 + 40 would be 45; the sum is cut to 30.
  budget.Add(40, true);
  EXPECT_EQ(budget.CurrentGold(), 30);
}

// Level 1 -> 2 costs 25 gold and needs stored player level 0; 2 -> 3 needs level 1.
TEST_F(DeckScreenTest, TheCardWindowUpgradesForGoldAndSpendsNoCopies) {
  Own("Swordsman");
  game::DeckLoader::SaveFormationDeck({});
  OpenArmyPage();
  // Adding the difference brings the purse to exactly 100 whatever the profile started with, so
  // the upgrade at 25 must leave 75.
  game::PlayerDataStorageHandler::AddGold(100 - game::PlayerDataStorageHandler::PlayerGold());
  game::SelectCardWindow& window = *game::SelectCardWindow::Instance();
  const game::UnitCardPtr sword = Card("Swordsman");
  window.OpenScreenFromDeckCard(sword);
  ASSERT_TRUE(window.IsOpen());
  EXPECT_FALSE(window.destroy->GetGameObject().ActiveSelf()) << "no remove button for a strip card";
  EXPECT_EQ(window.upgradeCost->text, "25");
  EXPECT_TRUE(window.upgrade->IsInteractable());
  // Health and gain are read before the press, since afterwards the window describes the upgraded
  // card.
  const int health = window.GetActiveHealth();
  const int gain = window.GetHealthAdd();
  EXPECT_GT(gain, 0);
  EXPECT_EQ(window.healthAdd->text, "+ " + std::to_string(gain));

  window.upgrade->Press();
  // Levels are stored from zero, so a stored 1 is the level 2 shown to the player.
  EXPECT_EQ(sword->level, 1);
  EXPECT_EQ(sword->amount, 3) << "no copies spent";
  EXPECT_EQ(game::PlayerDataStorageHandler::PlayerGold(), 75);
  EXPECT_EQ(window.GetActiveHealth(), health + gain);
  // The health value jumps at once while its label counts up over time, so the text is compared
  // after the count has had time to end.
  StepSeconds(1.2f);
  EXPECT_EQ(window.health->text, std::to_string(health + gain)) << "the health counted up";
  // The next level waits for player level 2 (stored 1).
  EXPECT_EQ(window.upgradeCost->text, "Reach Level 2");
  EXPECT_FALSE(window.upgrade->IsInteractable());
  EXPECT_FALSE(window.upgradeGoldCoinIcon->ActiveSelf());
  // Pressing the disabled button must change nothing, so the level stays at 1.
  window.upgrade->Press();
  EXPECT_EQ(sword->level, 1);
}

TEST_F(DeckScreenTest, OpenedFromAPlacedUnitTheCardWindowRemovesItAndRefundsItsPrice) {
  Own("Swordsman");
  game::DeckLoader::SaveFormationDeck({});
  OpenArmyPage();
  game::SpawnedUnit& unit = Place("Swordsman", {0.f, 0.f, 0.f});
  ASSERT_EQ(Budget(), 30 - Card("Swordsman")->Cost());
  game::SelectCardWindow& window = *game::SelectCardWindow::Instance();
  // Opening from a placed unit gives the window something to remove, so here the remove button
  // shows, unlike when a strip card is opened.
  window.OpenScreenFromSpawnedUnit(Card("Swordsman"), unit);
  ASSERT_TRUE(window.destroy->GetGameObject().ActiveSelf());
  window.destroy->Press();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(Deck().CardsCount(), 0);
  EXPECT_EQ(Budget(), 30);
  EXPECT_TRUE(DeckList().empty());
}

TEST_F(DeckScreenTest, PlayWaitsForAUnitOnTheField) {
  // With no unit saved or placed, Play has no army to take into battle.
  game::DeckLoader::SaveFormationDeck({});
  OpenArmyPage();
  ASSERT_EQ(Deck().CardsCount(), 0);
  Deck().backButton->Press();
  Step();
  std::vector<engine::Button*> buttons;
  const engine::Scene& scene = engine.ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren<engine::Button>(buttons, false);
  engine::Button* play = nullptr;
  for (engine::Button* button : buttons) {
    // Here the name is on the button's own object, not on its parent as with the page button.
    if (button->GetGameObject().Name() == "Play Button") play = button;
  }
  ASSERT_NE(play, nullptr);
  play->Press();
  // Lets many frames pass so that a scene change started by the press would have time to show.
  Step(120);
  EXPECT_EQ(engine.ActiveScene().Name(), "MainMenu");
}

}  // namespace
