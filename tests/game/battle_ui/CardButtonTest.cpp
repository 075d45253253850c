/*
 * Puts the battle HUD's card bar and gold counter through a match by queuing real finger input and
 * stepping frames, then reads back gold, unit counts and card state. A test builds the HUD, starts
 * the match with a chosen amount of gold, taps a card and steps, because the payment falls in the
 * tap and the unit arrives a frame later. A card's readiness is checked against its separate
 * conditions: a running match, enough gold, no manual block and no cooldown. Further tests follow
 * the start zone's flag, which decides the lane where a tapped card's unit appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiGoldUpdated.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/TrashBin.h"
#include "tests/support/BattleHudFixture.h"

namespace {

using game::UiUnitCardButton;

// The player's HUD over a field with the player's start zone at z = -12 (three
// lanes across x) and a camera straight above it; the enemy has nothing.
class CardButtonTest : public testing_support::BattleHudFixture {
 protected:
  // The order of the deck fixes the indices used throughout: 0 is the Swordsman at 3 gold, 1 the
  // Archer at 4 and 2 the Dog at 2. The HUD is not built here, so that a test can still change the
  // start gold or the parameters before the interface reads them.
  CardButtonTest() {
    Player().deck = {Card("Swordsman"), Card("Archer"), Card("Dog")};
    FillPools();
  }

  // Must run before CardOf or hud.gold is used.
  void BuildHud(bool tutorial = false) {
    MakeHud(tutorial);
    Step();  // the flag is made, the gold counter subscribes
  }
  // Gold is set after the start event, so the amount asked for is what the player holds when the
  // test goes on.
  void StartMatch(int gold) {
    state->RaiseGameStarted();
    Player().SetCurrentGold(gold);
  }
  UiUnitCardButton& CardOf(std::size_t index) { return *hud.cards.at(index); }
  // A finger down and up on the card.
  void Tap(UiUnitCardButton& card) { TapAt(ScreenCentreOf(card)); }
  int PlayerUnits() { return Player().CombatUnitsCount(); }
  // Keeps the order in which ForEachUnit visits and leaves out faction units that are not
  // game::Unit. Tests take the newest units from the end of this list, so they depend on that
  // order.
  std::vector<game::Unit*> PlayerUnitList() {
    std::vector<game::Unit*> units;
    Player().ForEachUnit([&](game::FactionUnit& unit) {
      if (auto* u = dynamic_cast<game::Unit*>(&unit)) units.push_back(u);
    });
    return units;
  }
  // The half size is a flat pair, so its y is the extent along world z. Height is ignored, and the
  // small tolerance keeps a point lying exactly on the z edge inside despite rounding.
  static bool Inside(const game::UnitSpawnZone& zone, engine::Vec3 p) {
    const engine::Vec2 half = zone.HalfXZSize();
    return zone.IsPointXMatch(p.x) && std::fabs(p.z - zone.Center().z) <= half.y + 1e-4f;
  }
};

TEST_F(CardButtonTest, TheBarHasACardPerDeckCardWithItsCostAndPicture) {
  BuildHud();
  ASSERT_EQ(hud.cards.size(), 3u);
  const int costs[] = {3, 4, 2};  // the balance table's prices
  for (std::size_t i = 0; i < hud.cards.size(); ++i) {
    UiUnitCardButton& card = CardOf(i);
    EXPECT_EQ(card.GetUnitCard(), Player().deck[i]);
    EXPECT_EQ(card.SpawnCost(), costs[i]);
    EXPECT_TRUE(card.unitLogoSprite.Valid()) << "drawn from the unit's figure";
    EXPECT_TRUE(card.GetGameObject().CompareTag("UnitCard"));
    std::vector<engine::Text*> texts;
    card.GetGameObject().GetComponentsInChildren(texts);
    // A card may hold several texts, so one text that equals the cost exactly is enough.
    bool costShown = false;
    for (engine::Text* text : texts) costShown = costShown || text->GetText() == std::to_string(costs[i]);
    EXPECT_TRUE(costShown) << "card " << i;
  }
}

TEST_F(CardButtonTest, NineCardsMakeTwoRowsOfEightAndOne) {
  // Cards are 164 apart and a full row of eight is centred, so card 0 sits 3.5 steps left at x =
  // -574 and card 7 at x = 574. Card 8 is alone in its row, hence x = 0, and one row of 204 higher
  // at y = 317.
  const struct {
    int index;
    engine::Vec2 expected;
  } cases[] = {{0, {-3.5f * 164.f, 113.f}}, {7, {3.5f * 164.f, 113.f}}, {8, {0.f, 113.f + 204.f}}};
  for (const auto& c : cases) {
    const engine::Vec2 at = game::BattleHud::CardPosition(c.index, 9);
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.index;
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.index;
  }
}

TEST_F(CardButtonTest, CardsWaitForTheMatchAndFollowTheGold) {
  BuildHud();
  // 20 gold covers the dearest card, so a blocked card here can only be waiting for the match.
  Player().SetCurrentGold(20);
  EXPECT_FALSE(CardOf(0).IsInteractable()) << "blocked before the match starts";
  state->RaiseGameStarted();
  EXPECT_TRUE(CardOf(0).IsInteractable());

  struct Case {
    int gold;
    bool swordsman, archer, dog;
  };
  // With costs of 3, 4 and 2, three gold opens the first and third card but not the second. The
  // last case rises from 1 to 4, which shows that cards open again when gold returns and do not
  // merely close.
  const Case cases[] = {
      {3, true, false, true}, {2, false, false, true}, {1, false, false, false}, {4, true, true, true}};
  for (const Case& c : cases) {
    Player().SetCurrentGold(c.gold);
    EXPECT_EQ(CardOf(0).IsInteractable(), c.swordsman) << c.gold << " gold";
    EXPECT_EQ(CardOf(1).IsInteractable(), c.archer) << c.gold << " gold";
    EXPECT_EQ(CardOf(2).IsInteractable(), c.dog) << c.gold << " gold";
  }
  // True means blocked here. The gold is still 4 from the last case, enough for the Swordsman, so
  // the manual block alone closes the card and lifting it is enough to open it again.
  CardOf(0).SetCardInteractivityManually(true);
  EXPECT_FALSE(CardOf(0).IsInteractable());
  CardOf(0).SetCardInteractivityManually(false);
  EXPECT_TRUE(CardOf(0).IsInteractable());
}

TEST_F(CardButtonTest, ATutorialMatchLeavesTheCardsBlocked) {
  BuildHud(true);
  StartMatch(20);
  EXPECT_TRUE(CardOf(0).UsageManuallyBlocked());
  EXPECT_FALSE(CardOf(0).IsInteractable());
  // Pressing the button directly goes past the finger input, so the refusal has to come from the
  // button's own state.
  EXPECT_FALSE(CardOf(0).GetGameObject().GetComponent<engine::Button>()->Press());
  EXPECT_EQ(Player().CurrentGold(), 20);
}

TEST_F(CardButtonTest, ATapSpendsTheCostAndTheUnitAppearsInTheActiveZoneOneFrameLater) {
  BuildHud();
  StartMatch(10);
  // A baseline, so the test counts the units gained and does not depend on how many the player
  // had.
  const int before = PlayerUnits();
  std::vector<game::UnitCardPtr> started;
  // Collects the cards announced by the summon event. It writes through a pointer to the test's
  // vector, which must be set before the first event arrives.
  struct Recorder : game::IGameEventListener<game::UnitCardPtr> {
    std::vector<game::UnitCardPtr>* cards;
    void OnEventRaised(const game::UnitCardPtr& card) override { cards->push_back(card); }
  } recorder;
  recorder.cards = &started;
  // The recorder lives on this test's stack while the event is reached through a shared instance,
  // so it is unregistered at the end; otherwise the event would keep a listener that no longer
  // exists.
  game::UiEvents::Instance()->cardSummonStarted->RegisterListener(recorder);

  Tap(CardOf(0));
  EXPECT_EQ(Player().CurrentGold(), 7);
  EXPECT_EQ(started, (std::vector<game::UnitCardPtr>{Card("Swordsman")}));
  EXPECT_EQ(PlayerUnits(), before) << "the summon waits a frame";
  Step();
  ASSERT_EQ(PlayerUnits(), before + 1);
  game::Unit* unit = PlayerUnitList().back();
  EXPECT_EQ(unit->UnitKeyWord(), "Swordsman");
  EXPECT_TRUE(Inside(*startZone->ActiveZone(), unit->UnitTransform().Position()));
  // The spot of the summon is marked by one effect, and the exact count also requires that the bin
  // held nothing before.
  EXPECT_EQ(game::TrashBin::FxBin().ChildCount(), 1u) << "a spawn effect at the spot";
  const engine::Vec3 effect = game::TrashBin::FxBin().Child(0).Position();
  EXPECT_NEAR(effect.y, 0.15f, 1e-4f) << "lifted off the ground";
  // Both positions are flattened first, so the effect's lift of 0.15 does not count towards the
  // distance.
  EXPECT_LT(engine::Vec3::Distance(effect.Flat(), unit->UnitTransform().Position().Flat()), 0.2f);
  game::UiEvents::Instance()->cardSummonStarted->UnregisterListener(recorder);
}

TEST_F(CardButtonTest, ATapWithTooLittleGoldDoesNothing) {
  BuildHud();
  // One gold short of the Swordsman's cost of 3.
  StartMatch(2);
  const int before = PlayerUnits();
  Tap(CardOf(0));
  // More frames than a paid summon needs, so a late unit would show up in the count.
  Step(3);
  EXPECT_EQ(Player().CurrentGold(), 2);
  EXPECT_EQ(PlayerUnits(), before);
  // A refused tap must not start the cooldown either, or the card would stay shut once the gold is
  // there.
  EXPECT_FALSE(CardOf(0).SpawnDelayBlocked());
}

TEST_F(CardButtonTest, ExactlyTheCostLeavesNoGold) {
  BuildHud();
  // The boundary case: the price is compared inclusively, so 3 gold buys a card that costs 3 and
  // leaves 0.
  StartMatch(3);
  EXPECT_TRUE(CardOf(0).IsInteractable());
  Tap(CardOf(0));
  Step();
  EXPECT_EQ(Player().CurrentGold(), 0);
  EXPECT_FALSE(CardOf(0).IsInteractable());
}

TEST_F(CardButtonTest, TheFlagPicksTheLaneOfTheQuickSummon) {
  BuildHud();
  StartMatch(20);
  const game::UnitSpawnZone& lane = *startZone->LineZones().front();
  // The flag is placed in screen coordinates, so the lane's centre is projected through the camera
  // first.
  const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(lane.Center());
  startZone->SetFlagPos({screen.x, screen.y});
  // If the flag missed the lane, the checks on the units below would say nothing about it.
  ASSERT_EQ(startZone->ActiveZone(), &lane);
  // The three cards cost 3 + 4 + 2 = 9, so 20 gold pays for them all and no tap is refused for
  // lack of money.
  for (std::size_t card = 0; card < 3; ++card) Tap(CardOf(card));
  Step();
  const std::vector<game::Unit*> units = PlayerUnitList();
  ASSERT_GE(units.size(), 3u);
  // The newest three units are the last in the list. The size check above keeps the unsigned
  // subtraction from wrapping below zero.
  for (std::size_t i = units.size() - 3; i < units.size(); ++i) {
    EXPECT_TRUE(Inside(lane, units[i]->UnitTransform().Position())) << units[i]->UnitKeyWord();
  }
}

TEST_F(CardButtonTest, ATapOnTheFieldMovesTheFlagWhereTheSceneListens) {
  BuildHud();
  const game::UnitSpawnZone& lane = *startZone->LineZones().back();
  const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(lane.Center());
  // Down and up are queued in separate frames, so the press is handled before the release.
  auto tapField = [&] {
    engine::InputSystem::Find()->QueueDown(0, {screen.x, screen.y});
    Step();
    engine::InputSystem::Find()->QueueUp(0, {screen.x, screen.y});
    Step();
  };
  // The same tap is made before and after listening starts, so the flag's move can be put down to
  // ListenToFingerTaps alone.
  tapField();
  EXPECT_EQ(startZone->ActiveZone(), startZone->visualizationAndStartSpawnZone.Get()) << "nobody listens yet";

  startZone->ListenToFingerTaps();
  tapField();
  EXPECT_EQ(startZone->ActiveZone(), &lane);
  EXPECT_TRUE(startZone->IsFlagSetted());

  const engine::Vec2 overCard = ScreenCentreOf(CardOf(0));  // over the ground too, under the interface
  engine::InputSystem::Find()->QueueDown(0, overCard);
  Step();
  engine::InputSystem::Find()->QueueUp(0, overCard);
  Step();
  EXPECT_EQ(startZone->ActiveZone(), &lane) << "a tap on the card bar is no flag tap";
}

TEST_F(CardButtonTest, TheCooldownDividesByTheFactionsSpeedAndBlocksTaps) {
  struct Case {
    float coolDownSpeed;
    float seconds;  // the archer's cooldown is 4 s
  };
  // The archer's 4 s are divided by the speed: 4 / 1 = 4 s and 4 / 2 = 2 s. The second case needs
  // the card ready again, which the end of the first one checks.
  const Case cases[] = {{1.f, 4.f}, {2.f, 2.f}};
  BuildHud();
  // Two archers are paid for in the whole test at 4 gold each, so gold stays well above the cost
  // and cannot be why a tap is refused.
  StartMatch(30);
  for (const Case& c : cases) {
    Player().coolDownSpeed = c.coolDownSpeed;
    UiUnitCardButton& archer = CardOf(1);
    Tap(archer);  // the cooldown starts with the tap's frame
    EXPECT_TRUE(archer.SpawnDelayBlocked());
    const int gold = Player().CurrentGold();
    Tap(archer);
    EXPECT_EQ(Player().CurrentGold(), gold) << "a tap during the cooldown is refused";
    auto* overlay = archer.timeDelay.Get();
    EXPECT_GT(overlay->GetFillLevel(), 0.9f);
    // Stops about 0.1 s before the end; three frames are taken off because time already runs
    // during the taps. The overlay should then be near 0.1 / 4 = 0.025 or 0.1 / 2 = 0.05, both
    // under the limit below.
    StepSeconds(c.seconds - 0.1f - 3.f * kFrame);
    EXPECT_TRUE(archer.SpawnDelayBlocked()) << "speed " << c.coolDownSpeed;
    EXPECT_LT(overlay->GetFillLevel(), 0.1f);
    // Carries the clock over the end of the cooldown, where the overlay must be exactly empty and
    // not just small.
    StepSeconds(0.15f);
    EXPECT_FALSE(archer.SpawnDelayBlocked()) << "speed " << c.coolDownSpeed;
    EXPECT_FLOAT_EQ(overlay->GetFillLevel(), 0.f);
    EXPECT_TRUE(archer.IsInteractable());
  }
}

TEST_F(CardButtonTest, ANoCooldownCardIsReadyInTheFrameItStarts) {
  // A changed copy of the whole parameter set is handed back before the HUD is built, so the cards
  // are made with the new cooldown.
  game::ParameterDictionary parameters = game::SettingsLoader::Parameters().Parameters();
  parameters["Dog_cooldown"] = 0.f;
  SetParameters(parameters);
  BuildHud();
  StartMatch(10);
  // Spawn is called directly and no frame is stepped before the checks, so a cooldown of 0 has to
  // be over within the call itself.
  CardOf(2).Spawn(kZoneRow, {});
  EXPECT_FALSE(CardOf(2).SpawnDelayBlocked());
  EXPECT_TRUE(CardOf(2).IsInteractable());
}

TEST_F(CardButtonTest, AfterTheMatchEndsNoCardSummons) {
  BuildHud();
  StartMatch(10);
  // The gold leaves with the tap but the unit is due a frame later; ending the match in between
  // tests that the delayed part looks at the match again.
  Tap(CardOf(0));
  state->RaiseGameEnded(Enemy());  // in the frame between the payment and the summon
  const int before = PlayerUnits();
  Step(2);
  EXPECT_EQ(PlayerUnits(), before) << "a summon paid in the last frame stays out";
  // Gold is refilled so that the Dog, at a cost of 2, is blocked by the end of the match and not
  // by its price.
  Player().SetCurrentGold(10);
  EXPECT_TRUE(CardOf(2).UsageManuallyBlocked());
  EXPECT_FALSE(CardOf(2).IsInteractable());
  Tap(CardOf(2));
  EXPECT_EQ(Player().CurrentGold(), 10);
}

TEST_F(CardButtonTest, TheGoldCounterShowsTheStartAndEveryChange) {
  // Set before the HUD exists, because the counter has to show this amount as soon as it
  // subscribes, with no change of gold to prompt it.
  Player().StartGold = 12;
  BuildHud();
  auto* amount = hud.gold->intCont.Get();
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->ShownValue(), 12);
  Player().SetCurrentGold(15);
  EXPECT_EQ(amount->ShownValue(), 15);
  // The number follows at once, while the bar behind it is given time to move. 15 of 30 leaves it
  // half full.
  StepSeconds(0.3f);
  EXPECT_NEAR(hud.gold->fillBg->GetFillLevel(), 15.f / 30.f, 1e-4f);
}

}  // namespace
