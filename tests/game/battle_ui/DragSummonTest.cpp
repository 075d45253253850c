/*
 * Drags a card from the bar onto the field with queued finger moves and checks the ghost, the zone
 * marking, the gold and the resulting unit. The constructor leaves a running match with 20 gold,
 * so a test begins straight with DragTo and ends the gesture with Release. Between the two the
 * widget says whether the ghost is shown and whether its spot allows a summon; the release then
 * either pays and summons or changes nothing. World positions are turned into screen points by the
 * camera, because the finger lives on the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/UIMovingSpawnVisualization.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "tests/support/BattleHudFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The player's HUD over a field with the player's start zone at z = -12 (18 x 4
// m, three lanes), a wall standing in it at x = 6, and a camera straight above.
// Cards are dragged by a finger on the screen.
class DragSummonTest : public testing_support::BattleHudFixture {
 protected:
  // Both spots lie in the zone, which spans x from -9 to 9 and z from -14 to -10. What sets them
  // apart is the wall standing on the second.
  static constexpr Vec3 kFreeSpot{-4.f, 0.f, -12.5f};
  static constexpr Vec3 kWallSpot{6.f, 0.f, -12.f};

  // The wall and the deck are in place before the HUD is made, and gold is set after the start
  // event so that tests can count on exactly 20.
  DragSummonTest() {
    engine::GameObject& wall = Create("Wall");
    wall.SetLayer(9);
    wall.GetTransform().SetPosition(kWallSpot);
    wall.AddComponent<engine::BoxCollider>(Vec3{1.5f, 2.f, 1.5f}, Vec3{0.f, 1.f, 0.f});
    Player().deck = {Card("Swordsman"), Card("Archer")};
    FillPools();
    MakeHud();
    Step();
    state->RaiseGameStarted();
    Player().SetCurrentGold(20);
  }

  game::UiUnitCardButton& Swordsman() { return *hud.cards.at(0); }
  // The drag widget sits on the same object as the card's button. It is looked up at each call and
  // must exist, as the result is dereferenced at once.
  game::UIMovingSpawnVisualization& Widget() {
    return *Swordsman().GetGameObject().GetComponent<game::UIMovingSpawnVisualization>();
  }
  Vec2 CardCentre() { return ScreenCentreOf(Swordsman()); }
  // The depth of the projected point is dropped. A main camera must exist when this is called.
  static Vec2 ScreenOf(Vec3 world) {
    const Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // Finger down on the card, a few moves towards `to`, one frame each; still down.
  void DragTo(Vec2 to) {
    const Vec2 from = CardCentre();
    engine::InputSystem::Find()->QueueDown(0, from);
    Step();
    // The finger moves in quarters of the way, and the last step at t = 1 lands exactly on the
    // target. Separate frames let the widget see a movement instead of one jump.
    for (float t : {0.25f, 0.5f, 0.75f, 1.f}) {
      engine::InputSystem::Find()->QueueMove(0, from + (to - from) * t);
      Step();
    }
  }
  void Release(Vec2 at) {
    engine::InputSystem::Find()->QueueUp(0, at);
    Step();
    Step();  // the summon lands one frame after it starts
  }
  int Units() { return Player().CombatUnitsCount(); }
  // Gives the unit visited last, or null when there is none or when the last one visited is not a
  // game::Unit.
  game::Unit* LastUnit() {
    game::Unit* last = nullptr;
    Player().ForEachUnit([&](game::FactionUnit& unit) { last = dynamic_cast<game::Unit*>(&unit); });
    return last;
  }
};

TEST_F(DragSummonTest, ReleaseOnAFreeSpotOfTheZoneSummonsThereAndSpendsTheCost) {
  const int before = Units();
  // The finger is still down after this, so the checks up to the release describe the drag itself.
  DragTo(ScreenOf(kFreeSpot));
  EXPECT_TRUE(Widget().GhostShown());
  EXPECT_TRUE(Widget().CanSpawn());
  EXPECT_TRUE(startZone->visualizationAndStartSpawnZone->spriteRend->GetGameObject().ActiveSelf())
      << "the zone marking shows during the drag";
  Release(ScreenOf(kFreeSpot));
  EXPECT_EQ(Player().CurrentGold(), 20 - Swordsman().SpawnCost());
  ASSERT_EQ(Units(), before + 1);
  // Measured on the ground plane with 0.3 m to spare, so the unit's height does not matter.
  EXPECT_LT(Vec3::Distance(LastUnit()->UnitTransform().Position().Flat(), kFreeSpot.Flat()), 0.3f)
      << "where the finger let go";
  EXPECT_FALSE(Widget().GhostShown());
  EXPECT_FALSE(startZone->visualizationAndStartSpawnZone->spriteRend->GetGameObject().ActiveSelf());
}

TEST_F(DragSummonTest, ReleasesThatMayNotSummonSpendNothing) {
  // Inside the zone and well away from the wall, so the unit standing there is what blocks this
  // spot.
  Vec3 ownUnit{1.f, 0.f, -11.5f};
  Spawn("Swordsman", Player(), ownUnit);
  Step();
  const struct {
    const char* where;
    Vec3 at;
  } cases[] = {
      {"outside every zone", {0.f, 0.f, -2.f}},
      {"on a wall inside the zone", kWallSpot},
      {"on one of the player's own units", ownUnit},
  };
  // No case spends gold, so the next one starts again from 20. The first spot, at z = -2, is 8 m
  // past the zone's edge at z = -10.
  for (const auto& c : cases) {
    const int before = Units();
    DragTo(ScreenOf(c.at));
    // The ghost follows the finger over forbidden ground as well; being shown and being allowed to
    // spawn are separate answers.
    EXPECT_TRUE(Widget().GhostShown()) << c.where;
    EXPECT_FALSE(Widget().CanSpawn()) << c.where << ": the ghost is tinted blocked";
    Release(ScreenOf(c.at));
    EXPECT_EQ(Player().CurrentGold(), 20) << c.where;
    EXPECT_EQ(Units(), before) << c.where;
    EXPECT_FALSE(Widget().GhostShown()) << c.where;
  }
}

TEST_F(DragSummonTest, DraggingBackOverTheCardBarTakesTheCardBack) {
  DragTo(ScreenOf(kFreeSpot));
  ASSERT_TRUE(Widget().GhostShown());
  // The same finger is moved back without being lifted, so this is still one drag.
  engine::InputSystem::Find()->QueueMove(0, CardCentre());
  Step();
  EXPECT_FALSE(Widget().GhostShown()) << "hidden over the card bar";
  EXPECT_FALSE(startZone->visualizationAndStartSpawnZone->spriteRend->GetGameObject().ActiveSelf());
  engine::InputSystem::Find()->QueueMove(0, ScreenOf(kFreeSpot));
  Step();
  EXPECT_TRUE(Widget().GhostShown()) << "and shown again out of it";
  engine::InputSystem::Find()->QueueMove(0, CardCentre());
  Step();
  const int before = Units();
  // Press and release now both lie on the same card, which could pass for a tap. The drag in
  // between must keep it from counting as a quick summon.
  Release(CardCentre());
  EXPECT_EQ(Player().CurrentGold(), 20) << "neither a drag summon nor a quick one";
  EXPECT_EQ(Units(), before);
}

TEST_F(DragSummonTest, TheDragLooksAtGoldNotAtTheCooldown) {
  DragTo(ScreenOf(kFreeSpot));
  Release(ScreenOf(kFreeSpot));
  // Without a running cooldown, the second drag would prove nothing.
  ASSERT_TRUE(Swordsman().SpawnDelayBlocked());
  const int before = Units();
  // Shifted by 2 m, from x = -4 to x = -2, because the first unit now stands on the old spot and a
  // player's own unit blocks a summon.
  DragTo(ScreenOf(kFreeSpot + Vec3{2.f, 0.f, 0.f}));
  Release(ScreenOf(kFreeSpot + Vec3{2.f, 0.f, 0.f}));
  EXPECT_EQ(Units(), before + 1) << "a card cooling down can still be dragged out";

  // One gold too few. The cooldown did not stop the drag before, so the price is what stops it
  // now.
  Player().SetCurrentGold(Swordsman().SpawnCost() - 1);
  DragTo(ScreenOf(kFreeSpot));
  EXPECT_FALSE(Widget().GhostShown()) << "a press without the gold starts nothing";
  Release(ScreenOf(kFreeSpot));
  EXPECT_EQ(Units(), before + 1);
}

}  // namespace
