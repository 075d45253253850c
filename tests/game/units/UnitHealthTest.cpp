/*
 * Follows a unit's health from spawn through damage, healing and death to reuse of the same body,
 * together with the bar above it and the damage figures. Most tests spawn a probe unit, change its
 * health and then read the events, the bar's objects or the slider, stepping time where something
 * fades or fills. Despawn followed by another spawn returns the same body, so several tests check
 * that nothing from the first life leaks into the second. The expected numbers rest on the probe's
 * 100 health at level zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/DamageFigureSpawner.h"
#include "game/units/HealthContainerCanvasable.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"
#include "tests/game/units/UnitTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

class UnitHealthTest : public unit_tests::ProbeFixture {
 protected:
  // Writes the level into the fixture's shared card on every call, so a level from an earlier
  // spawn does not carry over to one that leaves it out.
  game::Unit& SpawnProbe(game::Faction& faction, engine::Vec3 pos = {}, int level = 0) {
    probe->level = level;
    game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, faction, pos);
    EXPECT_NE(unit, nullptr);
    return *unit;
  }
  static game::HealthContainerCanvasable& Bar(game::Unit& unit) {
    game::HealthContainerCanvasable* bar = unit.Health()->Container();
    EXPECT_NE(bar, nullptr);
    return *bar;
  }

  // Every event of one health, in order.
  struct Recorder {
    // The handlers capture this, so a Recorder has to stay where it was built. The log is declared
    // before the connections, so it exists before the first of them and is destroyed after them.
    // Values are cut to whole numbers in the strings.
    explicit Recorder(game::UnitHealth& h)
        : changed(h.OnHealthChanged.Connect([this](float v) { log.push_back("changed " + std::to_string(int(v))); })),
          damaged(h.OnDamageApplied.Connect([this](game::Unit*) { log.push_back("damaged"); })),
          died(h.OnDiedFromUnit.Connect([this](game::Unit*) { log.push_back("died"); })) {}
    std::vector<std::string> log;
    engine::EventConnection changed, damaged, died;
  };
};

TEST_F(UnitHealthTest, MaximumHealthScalesWithTheCardLevelFromTheBaseAtLevelZero) {
  struct Case {
    int level;
    float expected;
  };
  // Each level adds 6 percent of the base without compounding: level 5 gives 100 + 5 * 6 = 130,
  // where compounding would give about 133.8.
  for (const Case& c : {Case{0, 100.f}, Case{1, 106.f}, Case{5, 130.f}}) {
    SCOPED_TRACE(c.level);
    game::Unit& unit = SpawnProbe(Player(), {}, c.level);
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), c.expected);
    EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), c.expected);
    EXPECT_FLOAT_EQ(unit.Health()->CurrentHPInPercent(), 1.f);
    // Pushing resistance stays the same at every level; only health grows.
    EXPECT_FLOAT_EQ(unit.Health()->PushingResistance(), 0.25f);
    const std::string shown = std::to_string(c.level + 1);  // levels are shown counting from 1
    EXPECT_EQ(Bar(unit).level->textUi->GetText(), shown);
    EXPECT_EQ(Bar(unit).levelSingle->textUi->GetText(), shown);
  }
}

TEST_F(UnitHealthTest, DamageRaisesChangedThenDamagedWithTheAttacker) {
  game::Unit& unit = SpawnProbe(Player());
  game::Unit& attacker = SpawnProbe(Enemy());
  game::Unit* seen = nullptr;
  auto c = unit.Health()->OnDamageApplied.Connect([&](game::Unit* from) { seen = from; });
  Recorder record(*unit.Health());
  unit.Health()->ApplyDamage(30.f, &attacker);
  // The new value, 100 - 30 = 70, is announced before the hit itself, so a damage handler runs
  // when listeners already know the health.
  EXPECT_EQ(record.log, (std::vector<std::string>{"changed 70", "damaged"}));
  EXPECT_EQ(seen, &attacker);
  EXPECT_TRUE(unit.Health()->IsAlive());
}

TEST_F(UnitHealthTest, DamageEqualToHealthKillsAndASecondLethalHitRaisesNothing) {
  game::Unit& unit = SpawnProbe(Player());
  game::Unit& killer = SpawnProbe(Enemy());
  game::Unit* credited = nullptr;
  auto c = unit.Health()->OnDiedFromUnit.Connect([&](game::Unit* from) { credited = from; });
  Recorder record(*unit.Health());
  // Exactly the full health: reaching zero is enough to die, it need not go below.
  unit.Health()->ApplyDamage(100.f, &killer);
  EXPECT_EQ(record.log, (std::vector<std::string>{"changed 0", "damaged", "died"}));
  EXPECT_EQ(credited, &killer);
  EXPECT_FALSE(unit.Health()->IsAlive());
  record.log.clear();
  // Neither another lethal hit nor a heal reaches a dead unit: no event is raised and the health
  // stays at 0.
  unit.Health()->ApplyDamage(100.f, &killer);
  unit.Health()->ApplyHeal(50.f);
  EXPECT_TRUE(record.log.empty());
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 0.f);
}

TEST_F(UnitHealthTest, OverkillStillCountsAsOneDeathAtZero) {
  game::Unit& unit = SpawnProbe(Player());
  Recorder record(*unit.Health());
  unit.Health()->ApplyDamage(250.f, nullptr);
  // Listeners get the raw result, 100 - 250 = -150, while the stored health is held at 0. Code
  // that displays the event's value has to expect negative numbers.
  EXPECT_EQ(record.log, (std::vector<std::string>{"changed -150", "damaged", "died"}));
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 0.f);
}

TEST_F(UnitHealthTest, AHealAboveTheMaximumReportsTheUncappedValueThenCaps) {
  game::Unit& unit = SpawnProbe(Player());
  // Done before the Recorder connects, so this change does not appear in the log.
  unit.Health()->SetCurrentHealth(90.f);
  Recorder record(*unit.Health());
  unit.Health()->ApplyHeal(30.f);
  // The event carries 90 + 30 = 120 although only 100 is stored, so a listener can be told more
  // than the maximum.
  EXPECT_EQ(record.log, (std::vector<std::string>{"changed 120"}));
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 100.f);
}

TEST_F(UnitHealthTest, LoweringTheMaximumCapsTheCurrentHealth) {
  game::Unit& unit = SpawnProbe(Player());
  unit.Health()->SetMaxHealth(60.f);
  EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), 60.f);
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 60.f);
  unit.Health()->SetMaxHealth(80.f);
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 60.f) << "raising the maximum heals nothing";
}

TEST_F(UnitHealthTest, SubscribersHearOfTheDeathThenTheFactionLetsGoAndTheBarHides) {
  game::Unit& unit = SpawnProbe(Player());
  bool registeredWhenTold = true;
  // The lookup runs inside the handler, so it records whether the faction still knew the unit at
  // the moment of the event. Subscribers can therefore still find the unit through its faction.
  auto c = unit.Health()->OnDiedFromUnit.Connect(
      [&](game::Unit*) { registeredWhenTold = Player().GetUnitByTransform(unit.UnitTransform()) != nullptr; });
  unit.Health()->ApplyDamage(100.f, nullptr);
  EXPECT_TRUE(registeredWhenTold) << "subscribers hear of the death first; then the faction lets go";
  EXPECT_EQ(Player().GetUnitByTransform(unit.UnitTransform()), nullptr);
  EXPECT_FALSE(Bar(unit).GetGameObject().ActiveSelf());
  EXPECT_TRUE(unit.GetGameObject().ActiveInHierarchy()) << "the body stays until its death routine returns it";
}

TEST_F(UnitHealthTest, AReusedUnitComesBackAtItsRootWithFullHealthAndItsBarReady) {
  game::Unit& unit = SpawnProbe(Player(), {2.f, 0.f, 2.f});
  unit.GetTransform().SetLocalPosition({4.f, 0.f, 7.f});  // walked away from its spawn point
  unit.Health()->ApplyDamage(100.f, nullptr);
  // Returns the body directly instead of waiting for the death routine.
  unit.Despawn();
  EXPECT_FALSE(unit.GetGameObject().ActiveInHierarchy());

  game::Unit& again = SpawnProbe(Player(), {-3.f, 0.f, 1.f});
  // The remaining checks only mean something if the pool handed back the same body, so the test
  // stops here otherwise.
  ASSERT_EQ(&again, &unit);
  // The spawn position replaces the place the first life walked to, (4, 0, 7).
  EXPECT_EQ(again.GetTransform().Position(), (engine::Vec3{-3.f, 0.f, 1.f}));
  EXPECT_TRUE(again.Health()->IsAlive());
  EXPECT_FLOAT_EQ(again.Health()->CurrentHealth(), 100.f);
  EXPECT_TRUE(Bar(again).GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(Player().GetUnitByTransform(again.UnitTransform()), &again);
}

TEST_F(UnitHealthTest, TheBarIsMadeOnceUnderTheHpAnchorAndKeptForLaterLives) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable* first = &Bar(unit);
  EXPECT_EQ(first->GetTransform().Parent(), &unit.FollowHandler()->HPBar());
  EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vec3::Zero());
  unit.Health()->ApplyDamage(100.f, nullptr);
  unit.Despawn();
  game::Unit& again = SpawnProbe(Player());
  ASSERT_EQ(&again, &unit);
  EXPECT_EQ(&Bar(again), first);
  // A bar made anew for the second life would show up here as a second child.
  EXPECT_EQ(unit.FollowHandler()->HPBar().ChildCount(), 1u);
}

TEST_F(UnitHealthTest, AFullBarShowsTheBadgeUntilItHidesForGood) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable& bar = Bar(unit);
  EXPECT_TRUE(bar.levelIcon->ActiveSelf());
  EXPECT_TRUE(bar.levelSingleImage->GetGameObject().ActiveSelf());
  EXPECT_FALSE(bar.healthBar->ActiveSelf());

  // Badge and bar take turns: below full health the bar shows, and the heal back to 100 brings the
  // badge back as long as its time has not run out.
  unit.Health()->ApplyDamage(10.f, nullptr);
  EXPECT_FALSE(bar.levelIcon->ActiveSelf()) << "a hurt unit shows the bar instead";
  EXPECT_TRUE(bar.healthBar->ActiveSelf());
  unit.Health()->ApplyHeal(10.f);
  EXPECT_TRUE(bar.levelIcon->ActiveSelf());
  EXPECT_FALSE(bar.healthBar->ActiveSelf());

  StepSeconds(game::SettingsLoader::GetSettings().healthContainer.levelIconHideAfter + 0.1f);
  EXPECT_FALSE(bar.needShowIcon);
  EXPECT_FALSE(bar.levelImage->GetGameObject().ActiveSelf());
  EXPECT_FALSE(bar.levelSingleImage->GetGameObject().ActiveSelf());
  // Goes from 100 to 90 and back once the badge time is over, to show that returning to full
  // health no longer revives the badge.
  unit.Health()->ApplyDamage(10.f, nullptr);
  unit.Health()->ApplyHeal(10.f);
  EXPECT_FALSE(bar.healthBar->ActiveSelf());
  EXPECT_FALSE(bar.levelSingleImage->GetGameObject().ActiveSelf()) << "a full-health bar now shows nothing";
}

// A crowd of unhurt units would otherwise lay out and draw a canvas each for nothing.
TEST_F(UnitHealthTest, ABarIsDrawnOnlyWhileItsBadgeOrItsBarShows) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable& bar = Bar(unit);
  ASSERT_NE(bar.canvas.Get(), nullptr);
  // Looks the canvas up in the list of registered overlays on each call, so it reports the present
  // state. An active object alone would not prove that the canvas is drawn.
  const auto drawn = [&bar] {
    const auto& overlays = engine::DrawRegistry::Overlays();
    const engine::OverlayDrawable* own = bar.canvas.Get();
    return std::find(overlays.begin(), overlays.end(), own) != overlays.end();
  };
  EXPECT_TRUE(drawn()) << "the badge shows";
  StepSeconds(game::SettingsLoader::GetSettings().healthContainer.levelIconHideAfter + 0.1f);
  EXPECT_FALSE(drawn()) << "neither badge nor bar";
  unit.Health()->ApplyDamage(10.f, nullptr);
  EXPECT_TRUE(drawn()) << "hurt: the bar shows";
  unit.Health()->ApplyHeal(10.f);
  EXPECT_FALSE(drawn());
  bar.SetAlwaysShown(true);  // a king's
  // Heals nothing, so the health stays at 100 while the bar gets another health update after the
  // switch.
  unit.Health()->ApplyHeal(0.f);
  EXPECT_TRUE(drawn()) << "a king's bar shows at full health";
}

// The two hits aim the slider first at 0.6 and then at 0.2, the second arriving halfway through
// the first fill. The new fill has to start from the value reached by then and take its own full
// time.
TEST_F(UnitHealthTest, ALaterHitTakesTheSliderOnFromWhereItStands) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable& bar = Bar(unit);
  const float fill = game::SettingsLoader::GetSettings().healthContainer.hpBoxFillDuration;
  unit.Health()->ApplyDamage(40.f, nullptr);
  StepSeconds(fill * 0.5f);
  const float midway = bar.SliderValue();
  unit.Health()->ApplyDamage(40.f, nullptr);
  Step();
  EXPECT_LE(bar.SliderValue(), midway + 1e-4f) << "no jump back to an older fill's path";
  EXPECT_GT(bar.SliderValue(), 0.2f);
  // Now about 1.1 fill times after the first hit but only 0.6 after the second, so the slider must
  // still be on its way. The next half fill time carries it past the end of the second fill.
  StepSeconds(fill * 0.6f);
  EXPECT_GT(bar.SliderValue(), 0.2f) << "the first fill's end no longer counts";
  StepSeconds(fill * 0.5f);
  EXPECT_FLOAT_EQ(bar.SliderValue(), 0.2f);
}

TEST_F(UnitHealthTest, TheSliderFollowsTheHealthOverTheFillTimeAndEndsExactly) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable& bar = Bar(unit);
  const float fill = game::SettingsLoader::GetSettings().healthContainer.hpBoxFillDuration;
  // Read rather than assumed, and the bounds below use min and max, so the check holds whichever
  // side of 0.6 the slider starts from.
  const float start = bar.SliderValue();
  unit.Health()->ApplyDamage(40.f, nullptr);
  StepSeconds(fill * 0.5f);
  EXPECT_GT(bar.SliderValue(), std::min(start, 0.6f) - 1e-4f);
  EXPECT_LT(bar.SliderValue(), std::max(start, 0.6f) + 1e-4f);
  EXPECT_NE(bar.SliderValue(), 0.6f) << "still moving half way";
  // One and a half fill times in total; the slider must stop on 0.6 and not run past it.
  StepSeconds(fill);
  EXPECT_FLOAT_EQ(bar.SliderValue(), 0.6f);
}

TEST_F(UnitHealthTest, PlayerUnitsGetBlueBadgesAndFillsAndAllOthersRed) {
  game::HealthContainerCanvasable& ours = Bar(SpawnProbe(Player()));
  game::HealthContainerCanvasable& theirs = Bar(SpawnProbe(Enemy()));
  // With equal sprites on both sides the comparisons below would pass whatever the bar chose.
  ASSERT_FALSE(ours.blueLevel == ours.redLevel) << "the template gives each side its own sprites";
  EXPECT_TRUE(ours.levelImage->sprite == ours.blueLevel);
  EXPECT_TRUE(ours.levelSingleImage->sprite == ours.blueLevel);
  EXPECT_TRUE(ours.fillBarImage->sprite == ours.blueFill);
  EXPECT_TRUE(theirs.levelImage->sprite == theirs.redLevel);
  EXPECT_TRUE(theirs.levelSingleImage->sprite == theirs.redLevel);
  EXPECT_TRUE(theirs.fillBarImage->sprite == theirs.redFill);
}

TEST_F(UnitHealthTest, AReusedBodyTakesTheColoursOfItsNewSide) {
  // The first life belongs to the enemy, so the bar has already been coloured red when the
  // player's spawn takes the body over.
  game::Unit& unit = SpawnProbe(Enemy());
  unit.Health()->ApplyDamage(100.f, nullptr);
  unit.Despawn();
  game::Unit& again = SpawnProbe(Player());
  ASSERT_EQ(&again, &unit);
  EXPECT_TRUE(Bar(again).fillBarImage->sprite == Bar(again).blueFill);
}

TEST_F(UnitHealthTest, AReusedBodyHidesItsBadgeOnTimeAndItsBarStandsOnTheModel) {
  game::Unit& unit = SpawnProbe(Player());
  engine::Transform& follow = unit.FollowHandler()->GetTransform();
  follow.SetPosition(unit.Model()->Position() + engine::Vec3{0.f, 2.f, 0.f});  // as a push or a death leaves it
  unit.Health()->ApplyDamage(100.f, nullptr);
  unit.Despawn();
  game::Unit& again = SpawnProbe(Player(), {1.f, 0.f, 1.f});
  ASSERT_EQ(&again, &unit);
  // The follow object is only compared after a frame of the second life; by then the offset of 2
  // above the model must be gone.
  Step();
  EXPECT_NEAR(follow.Position().y, again.Model()->Position().y, 1e-4f) << "no bar floating above the unit";
  // The wait is counted from the second spawn, so the badge needs a fresh countdown and not the
  // state left by the first life.
  StepSeconds(game::SettingsLoader::GetSettings().healthContainer.levelIconHideAfter + 0.1f);
  EXPECT_FALSE(Bar(again).levelSingleImage->GetGameObject().ActiveSelf()) << "the badge of a second life hides too";
}

TEST_F(UnitHealthTest, OrdinaryBarsHideAtFullHealthWhileAKingsStaysWithItsFigure) {
  game::Unit& unit = SpawnProbe(Player());
  game::HealthContainerCanvasable& bar = Bar(unit);
  EXPECT_FALSE(bar.alwaysShowBar);
  EXPECT_FALSE(bar.healthBar->ActiveSelf());
  EXPECT_FALSE(bar.healthFigure->GetGameObject().ActiveSelf());

  bar.SetAlwaysShown(true);  // what a king's bar is set to
  // Leaves 74.5, which the figure shows as the whole number 75. The heal of 100 that follows is
  // capped, so the figure ends at 100.
  unit.Health()->ApplyDamage(25.5f, nullptr);
  EXPECT_TRUE(bar.healthBar->ActiveSelf());
  EXPECT_EQ(bar.healthFigure->GetText(), "75");
  unit.Health()->ApplyHeal(100.f);
  EXPECT_TRUE(bar.healthBar->ActiveSelf()) << "a king's bar stays at full health";
  EXPECT_EQ(bar.healthFigure->GetText(), "100");
}

// A faded figure goes back to the spawner and is shown again: a long fight
// shows thousands of them without a heap call each.
TEST_F(UnitHealthTest, DamageFiguresShownAgainAndAgainMakeNoHeapCalls) {
  auto& figures = Create("Damage Figures").AddComponent<game::DamageFigureSpawner>();
  figures.mergeWindow = 0.1f;
  game::Unit& a = SpawnProbe(Player());
  game::Unit& b = SpawnProbe(Enemy(), {3.f, 0.f, 0.f});
  Step();
  const game::HealthBars& bars = game::SettingsLoader::GetSettings().healthContainer;
  // One full life of a figure: the merge window, the show time, the fade and 0.2 s to spare. Every
  // figure is back with the spawner before the next round needs it.
  const float cycle = figures.mergeWindow + bars.DamageFiguresShowTime + bars.DamageAlphaHideDuration + 0.2f;
  int shown = 0;
  // One round: a hit of 1 on each unit, a count just after the window closes, then the rest of the
  // cycle. All 23 rounds take 23 health from each unit, so both stay alive throughout.
  auto hitBoth = [&] {
    a.Health()->ApplyDamage(1.f, nullptr);
    b.Health()->ApplyDamage(1.f, nullptr);
    StepSeconds(figures.mergeWindow + 0.05f);
    shown += figures.ShownCount();
    StepSeconds(cycle - figures.mergeWindow - 0.05f);
  };
  for (int i = 0; i < 3; ++i) hitBoth();  // the figures are made, the lists grown
  // Counting starts after the three warm-up rounds, so only the 20 rounds that reuse existing
  // figures are held to zero heap calls.
  testing_support::AllocationCounter::Start();
  for (int i = 0; i < 20; ++i) hitBoth();
  EXPECT_EQ(testing_support::AllocationCounter::StopHeapOnly(), 0);
  // 3 warm-up and 20 counted rounds with two figures each make 46. Without this check, a spawner
  // that showed nothing would also pass the heap test.
  EXPECT_EQ(shown, 2 * 23) << "each round showed both figures";
  EXPECT_EQ(figures.ShownCount(), 0);
}

// Hits within one window make one figure of their sum; a heal makes its own, in green.
TEST_F(UnitHealthTest, DamageFiguresMergeHitsPerUnitPerWindowAndHealsShowGreen) {
  auto& figures = Create("Damage Figures").AddComponent<game::DamageFigureSpawner>();
  figures.mergeWindow = 0.3f;
  game::Unit& a = SpawnProbe(Player());
  game::Unit& b = SpawnProbe(Enemy(), {3.f, 0.f, 0.f});
  Step();
  a.Health()->ApplyDamage(10.f, nullptr);
  a.Health()->ApplyDamage(12.4f, nullptr);
  b.Health()->ApplyDamage(5.f, nullptr);
  StepSeconds(0.1f);
  // Falls 0.1 s into the 0.3 s window, so it joins the first two hits: 10 + 12.4 + 3 = 25.4, shown
  // as 25. The other unit's 5 stays a figure of its own.
  a.Health()->ApplyDamage(3.f, nullptr);
  EXPECT_EQ(figures.ShownCount(), 0) << "nothing shows before the window closes";
  StepSeconds(0.3f);
  ASSERT_EQ(figures.ShownCount(), 2) << "one figure per unit";
  std::vector<std::string> texts;
  std::vector<engine::Text*> shown;
  figures.GetGameObject().GetComponentsInChildren<engine::Text>(shown);
  for (engine::Text* t : shown) texts.push_back(t->GetText());
  // Sorted so that the order of the children does not matter. The comparison is by text, which
  // puts "25" before "5".
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"25", "5"}));

  StepSeconds(3.f);
  EXPECT_EQ(figures.ShownCount(), 0) << "figures fade and go";
  // The result, 94.6, stays below the maximum, so no part of the heal is lost to the cap.
  a.Health()->ApplyHeal(20.f);  // 74.6 of 100: heals 20
  StepSeconds(0.4f);
  // Emptied so that the two texts found earlier cannot count towards the single figure expected
  // now.
  shown.clear();
  figures.GetGameObject().GetComponentsInChildren<engine::Text>(shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->GetText(), "20");
  EXPECT_GT(shown[0]->color.g, shown[0]->color.r + 0.3f) << "heals are green";
}

}  // namespace
