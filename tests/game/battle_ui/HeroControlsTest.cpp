/*
 * Plays the hero's part of the HUD through finger input: its card summons it, the stick walks it
 * and a button makes it attack. The constructor adds these controls to a finished HUD and starts a
 * match with 30 gold; a test then calls SummonHero and looks the hero up through its faction. The
 * stick and the button are shown while a hero lives, so they are touched after a summon and one
 * further frame. The last test ties the hero to the unit cards, since summoning a trooper holds it
 * still for a time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/UiHeroCardButton.h"
#include "game/battle_ui/UiHeroControls.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/content/NeutralCards.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/BaseHeroAttack.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/UnitHealth.h"
#include "tests/support/BattleHudFixture.h"

namespace {

using game::HeroBehaviour;

// The battle HUD with the hero's card and controls over the player's start
// zone at z = -12, a camera above it, and a running match with gold to spend.
class HeroControlsTest : public testing_support::BattleHudFixture {
 protected:
  // The hero controls attach to the HUD that MakeHud has filled, so the order matters. Gold comes
  // after the start event to leave exactly 30.
  HeroControlsTest() {
    Player().deck = {Card("Swordsman"), Card("Archer")};
    FillPools();
    MakeHud();
    controls = &game::BattleHud::AddHeroControls(hud);
    Step();
    state->RaiseGameStarted();
    Player().SetCurrentGold(30);
    Step();
  }

  engine::Vec2 CentreOf(engine::GameObject& object) { return ScreenCentreOf(object); }
  // Searches under the HUD's root and dereferences the result at once, so the name must belong to
  // an existing object.
  engine::GameObject& Named(const char* name) { return hud.root->GetTransform().Find(name)->GetGameObject(); }
  void Tap(engine::Vec2 at) { TapAt(at); }
  // Null while the player has no living hero, which is why the tests assert on it before use.
  HeroBehaviour* Hero() { return HeroBehaviour::LivingHeroOf(Player()); }
  // Waits out the summon's own duration plus 0.2 s, so the hero has arrived and is past its
  // summoning when the test goes on. It may also be called while a hero lives, to show that the
  // tap is refused.
  void SummonHero() {
    Tap(CentreOf(HeroCard()));
    StepSeconds(game::NeutralCards::Hero()->summonDuration + 0.2f);
  }
  engine::GameObject& HeroCard() { return Named("Hero Card"); }

  game::UiHeroControls* controls = nullptr;
};

TEST_F(HeroControlsTest, TappingTheHeroCardSummonsOneHeroAndShowsItsControlsOnlyWhileItLives) {
  EXPECT_FALSE(controls->stickRoot->ActiveSelf()) << "no hero, no stick";
  EXPECT_FALSE(controls->attackRoot->ActiveSelf());
  const int cost = game::NeutralCards::Hero()->Cost();
  SummonHero();
  HeroBehaviour* hero = Hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(Player().CurrentGold(), 30 - cost);
  // The controls are checked a frame after the hero is found, which gives them time to notice it.
  Step();
  EXPECT_TRUE(controls->stickRoot->ActiveSelf());
  EXPECT_TRUE(controls->attackRoot->ActiveSelf());
  auto* card = HeroCard().GetComponent<game::UiHeroCardButton>();
  EXPECT_TRUE(card->IsBlocked()) << "one hero at a time";
  SummonHero();
  EXPECT_EQ(Player().CurrentGold(), 30 - cost) << "a second tap spends nothing";
  // Far more than a hero's health, so a single blow fells it; the frame after it lets the controls
  // react.
  hero->UnitContainer()->Health()->ApplyDamage(1e6f, nullptr);
  Step();
  EXPECT_FALSE(controls->stickRoot->ActiveSelf());
  EXPECT_FALSE(card->IsBlocked()) << "a fallen hero may be called again";
}

TEST_F(HeroControlsTest, TheStickWalksAndTurnsTheHeroAndTheAttackButtonSwings) {
  SummonHero();
  HeroBehaviour* hero = Hero();
  ASSERT_NE(hero, nullptr);
  Step();
  engine::Transform& body = hero->UnitContainer()->UnitTransform();
  const engine::Vec3 start = body.Position();
  const engine::Vec2 centre = CentreOf(*controls->stickRoot);
  auto* input = engine::InputSystem::Find();
  // The finger goes down in the middle of the stick and is then held off centre. With no further
  // events, the stick has to keep its value for the whole 1.5 s.
  input->QueueDown(0, centre);
  Step();
  input->QueueMove(0, centre + engine::Vec2{0.f, 200.f});  // thumb pushed up the screen
  StepSeconds(1.5f);
  EXPECT_GT(controls->stick->Value().y, 0.5f);
  EXPECT_GT(engine::Vec3::Distance(body.Position(), start), 1.f) << "the hero walks";
  // The camera's view turns the axes: up on the screen is -x in the world, so the hero's forward
  // vector must point almost fully that way.
  EXPECT_LT(body.Forward().x, -0.9f) << "stick up turns the hero towards world -x";
  input->QueueUp(0, centre + engine::Vec2{0.f, 200.f});
  Step(2);
  // Taken two frames after the release, so the last bit of movement is not counted against the
  // stop.
  const engine::Vec3 released = body.Position();
  StepSeconds(0.5f);
  EXPECT_LT(engine::Vec3::Distance(body.Position(), released), 1e-3f) << "a released stick stops the hero";
  // The attack must be ready first; only then does its being unavailable after the tap show that
  // the button used it.
  ASSERT_TRUE(hero->HeroAttack()->CanAttack());
  Tap(CentreOf(*controls->attackRoot));
  EXPECT_FALSE(hero->HeroAttack()->CanAttack()) << "the button swung the weapon";
}

TEST_F(HeroControlsTest, SummoningACardPausesTheHeroAndTheStickIsIgnoredMeanwhile) {
  SummonHero();
  HeroBehaviour* hero = Hero();
  ASSERT_NE(hero, nullptr);
  Step();
  // Tapping a unit's card, not the hero's own, is what puts the hero into its summoning state.
  Tap(CentreOf(hud.cards.at(0)->GetGameObject()));
  EXPECT_EQ(hero->CurrentState(), &hero->States().SummonTrooper);
  engine::Transform& body = hero->UnitContainer()->UnitTransform();
  const engine::Vec3 start = body.Position();
  const engine::Vec2 centre = CentreOf(*controls->stickRoot);
  engine::InputSystem::Find()->QueueDown(0, centre);
  Step();
  // The stick is pushed during the pause and the finger stays down until the end, so the same push
  // is ignored first and obeyed later.
  engine::InputSystem::Find()->QueueMove(0, centre + engine::Vec2{200.f, 0.f});
  Step(5);
  EXPECT_LT(engine::Vec3::Distance(body.Position(), start), 1e-3f) << "held still while summoning";
  // The pause lasts as long as the summoned card's own summon duration, here that of the Swordsman
  // at index 0, with 0.2 s to spare.
  StepSeconds(Player().deck[0]->summonDuration + 0.2f);
  EXPECT_EQ(hero->CurrentState(), &hero->States().Idle);
  StepSeconds(0.5f);
  EXPECT_GT(engine::Vec3::Distance(body.Position(), start), 0.3f) << "free to walk once the pause is over";
  // Lifts the finger so that the gesture ends within the test.
  engine::InputSystem::Find()->QueueUp(0, centre);
  Step();
}

}  // namespace
