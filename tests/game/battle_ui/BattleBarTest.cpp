/*
 * Checks which unit cards reach the battle bar and where they sit. A test fills the static
 * DeckComparer list or the player's own deck, lets BattleHud::Build or a hand-made UiCardsSetuper
 * turn it into buttons, and reads the cards back from those buttons. The DeckComparer list
 * outlives a single test, so the fixture empties it on the way in and on the way out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattlePlayerCards.h"
#include "game/battle_ui/UiCardsSetuper.h"
#include "game/match/UiFaction.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/core/SettingsLoader.h"
#include "game/match/GameState.h"
#include "game/deck/DeckComparer.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::UiUnitCardButton;
using game::UnitCardPtr;

class BattleBarTest : public testing_support::UnitFixture {
 protected:
  BattleBarTest() {
    state = std::make_unique<game::GameState>(game::GameState::States::PreGame, game::SettingsLoader::GetSettings(),
                                              false);
    game::SettingsLoader::GetSettings().gameState = *state;
    game::DeckComparer::List().clear();
    if (!game::UiFaction::Get()) game::UiFaction::Set(&Player());
  }
  ~BattleBarTest() override { game::DeckComparer::List().clear(); }

  std::vector<UnitCardPtr> Cards(std::initializer_list<const char*> keys) {
    std::vector<UnitCardPtr> cards;
    for (const char* key : keys) cards.push_back(Card(key));
    return cards;
  }
  // Keeps bar order, so one vector comparison checks both the choice of cards and their sequence.
  // Every button in the HUD must hold a card, because the pointer is dereferenced directly.
  static std::vector<std::string> Keys(const game::BattleHud::Parts& hud) {
    std::vector<std::string> keys;
    for (UiUnitCardButton* button : hud.cards) keys.push_back(button->GetUnitCard()->unitNameKey);
    return keys;
  }

  std::unique_ptr<game::GameState> state;
};

TEST_F(BattleBarTest, TheBarShowsTheChosenDeckElseTheFactionsUpToTheMineCard) {
  // Mine stands third of four so that the cut shows: Dog behind it must vanish too, whereas merely
  // filtering out the mine card would leave three keys.
  Player().deck = Cards({"Swordsman", "Archer", "Mine", "Dog"});
  Player().mineCard = Card("Mine");
  game::DeckComparer::List() = Cards({"Ninja", "Healer"});
  const std::vector<UnitCardPtr> chosen = game::DeckComparer::List();
  game::BattleHud::Parts hud = game::BattleHud::Build(engine.ActiveScene(), Player());
  EXPECT_EQ(Keys(hud), (std::vector<std::string>{"Ninja", "Healer"})) << "the deck screen's cards";
  EXPECT_EQ(game::DeckComparer::List(), chosen) << "the chosen deck is not extended by the mine card";

  // With no chosen deck left, the second Build falls back to Player().deck.
  game::DeckComparer::List().clear();
  hud = game::BattleHud::Build(engine.ActiveScene(), Player());
  EXPECT_EQ(Keys(hud), (std::vector<std::string>{"Swordsman", "Archer"})) << "the faction's deck, cut at the mine";
}

TEST_F(BattleBarTest, NineCardsMakeTwoRowsOfEightAndOneStackedUpwards) {
  game::DeckComparer::List() =
      Cards({"Swordsman", "Dog", "Ninja", "Archer", "Javelineer", "FireMage", "BlastMage", "Healer", "Brute"});
  const game::BattleHud::Parts hud = game::BattleHud::Build(engine.ActiveScene(), Player());
  ASSERT_EQ(hud.cards.size(), 9u);
  // No frame runs between Build and the checks, so the layout is worked out here before any screen
  // rectangle is read.
  hud.root->GetComponent<engine::Canvas>()->UpdateLayoutForScreen();
  EXPECT_EQ(hud.bar->RowCount(), 2);
  // On the 1920 x 1080 test screen canvas units are pixels; the bar's centre is x 960.
  for (int i : {0, 7, 8}) {
    // Cards 0 and 7 are the ends of the full row and 8 is the lone card of the second.
    // CardPosition measures x from the bar's centre, hence the 960 added to x alone.
    const engine::Vec2 expected = game::BattleHud::CardPosition(i, 9) + engine::Vec2{960.f, 0.f};
    const engine::Vec2 at = engine::RectTransform::Require(hud.cards[static_cast<std::size_t>(i)]->GetGameObject())
                                .ScreenRect()
                                .Center();
    EXPECT_NEAR(at.x, expected.x, 0.5f) << "card " << i;
    EXPECT_NEAR(at.y, expected.y, 0.5f) << "card " << i;
  }
}

TEST_F(BattleBarTest, FixedButtonsTakeTheDeckInOrderAndTheRestAreHidden) {
  game::DeckComparer::List() = Cards({"Archer", "Dog"});
  engine::GameObject& panel = Create("Panel");
  auto& setuper = panel.AddComponent<game::UiCardsSetuper>();
  std::vector<UiUnitCardButton*> buttons;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Button " + std::to_string(i), &panel.GetTransform());
    object.AddComponent<engine::Button>();
    buttons.push_back(&object.AddComponent<UiUnitCardButton>());
    setuper.cards.emplace_back(buttons.back());
  }
  // The setuper is never called directly; it deals the deck during this frame, so its card list
  // has to be complete beforehand.
  Step();
  EXPECT_EQ(buttons[0]->GetUnitCard()->unitNameKey, "Archer");
  EXPECT_EQ(buttons[1]->GetUnitCard()->unitNameKey, "Dog");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(), i < 2) << "button " << i;
  }
  for (int i = 2; i < 5; ++i) EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->GetUnitCard(), nullptr);
}

}  // namespace
