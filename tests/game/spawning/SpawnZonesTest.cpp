/*
 * Checks where units and mines may be placed and how those places are chosen and marked. Zones
 * answer questions about their extent, a start zone makes one of its line zones active when the
 * flag is placed, and SpawnZoneSystem uses that state for the bot's choice, the markings during a
 * drag and the building of mines. The fixtures build on one another: a common base with two
 * factions, then a camera with a flag, ore deposits, and neutral spawn points. Objects whose
 * fields matter on waking are assembled inactive and switched on last.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/input/Finger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/PointNeutralSpawner.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::UnitSpawnZone;
using Shape = game::UnitSpawnZone::SpawnShape;

// Filled by position in the tests, so the order of the fields matters. A circle uses the radius
// and a rectangle the half lengths; some tests put 99 in the other one to show that it is ignored.
struct ZoneRecipe {
  engine::Vec3 center;
  Shape shape = Shape::Circle;
  float radius = 0.f;
  engine::Vec2 half{};
  int chance = 10;
};

class SpawnZonesTest : public game_tests::GameTest {
 protected:
  SpawnZonesTest() {
    engine.AddSystem<engine::PhysicsWorld>();
    // Templates are kept outside the fixture and may remain from an earlier test, so the flag is
    // registered only when it isn't there yet.
    if (!engine::Resources::HasTemplate(game::SettingsLoader::GetSettings().Templates.LineSetterFlag)) {
      engine::Resources::RegisterTemplate(game::SettingsLoader::GetSettings().Templates.LineSetterFlag,
                                          [](engine::GameObject& root) { root.SetName("Flag"); });
    }
    // The interface's faction is a pointer to a member of this fixture, which is why the
    // destructor has to clear it before the member goes. The bot takes ID 1, and deposits owned by
    // 0 count as the player's.
    game::UiFaction::Set(&player);
    bot.ID = 1;
  }
  ~SpawnZonesTest() override { game::UiFaction::Set(nullptr); }

  // Fields are set before the zone wakes, as a template would set them.
  UnitSpawnZone& MakeZone(const ZoneRecipe& recipe, engine::Vec3 scale = engine::Vec3::One(), bool fromScale = false) {
    engine::GameObject& go = Create("Zone");
    go.SetActive(false);
    go.GetTransform().SetPosition(recipe.center);
    go.GetTransform().SetLocalScale(scale);
    auto& zone = go.AddComponent<UnitSpawnZone>();
    zone.shape = recipe.shape;
    zone.radiusInUnit = recipe.radius;
    zone.halfXZLengthInUnit = recipe.half;
    zone.selectionChanceForAI = recipe.chance;
    zone.autoSetFromScale = fromScale;
    engine::GameObject& marking = engine::GameObject::Create("Marking", &go.GetTransform());
    // The marking has to be attached before the zone wakes, as a zone hides it at the start.
    zone.spriteRend = marking.GetTransform();
    // Switching the object on is what wakes the zone with all of its fields in place; the scale
    // must be set by then, since a later change has no effect on the extents.
    go.SetActive(true);
    return zone;
  }

  game::UnitStartSpawnZone& MakeStartZone(game::Faction& faction, std::vector<UnitSpawnZone*> lines,
                                          UnitSpawnZone& defaultZone) {
    auto& start = Create("Start Zone").AddComponent<game::UnitStartSpawnZone>();
    // The order of the list is kept, but the tests expect the active line to depend on distance
    // from the flag.
    for (UnitSpawnZone* line : lines) start.spawnZones.emplace_back(line);
    start.visualizationAndStartSpawnZone = defaultZone;
    start.Initialize(faction);
    // Makes the start zone known to the faction, through which the system finds it; a faction
    // without one gets no zone and an error is logged.
    faction.spawnZoneSettings.startSpawnZone = start;
    return start;
  }

  engine::GameObject& MakeGround() {
    engine::GameObject& ground = Create("Ground");
    ground.SetLayer(game::GlobalConstants::layer_MainPlane);
    // The box is 0.2 thick and its centre lies 0.1 below the object, which puts the upper face
    // exactly at height 0.
    ground.AddComponent<engine::BoxCollider>(engine::Vec3{60.f, 0.2f, 60.f}, engine::Vec3{0.f, -0.1f, 0.f});
    return ground;
  }

  static bool MarkingShown(const UnitSpawnZone& zone) { return zone.spriteRend->GetGameObject().ActiveSelf(); }

  game::Faction player;
  game::Faction bot;
};

TEST_F(SpawnZonesTest, HalfExtentsComeFromTheScaleOrTheFieldAndZonesStartHidden) {
  // The scale of 4 by 2 gives halves of 2 and 1, and the 9s in the field are ignored. The second
  // zone has the same scale but keeps its authored 3 and 0.5.
  UnitSpawnZone& scaled = MakeZone({{}, Shape::Rectangle, 0.f, {9.f, 9.f}}, {4.f, 1.f, 2.f}, true);
  UnitSpawnZone& authored = MakeZone({{}, Shape::Rectangle, 0.f, {3.f, 0.5f}}, {4.f, 1.f, 2.f}, false);

  EXPECT_EQ(scaled.HalfXZSize(), (engine::Vec2{2.f, 1.f}));
  EXPECT_EQ(authored.HalfXZSize(), (engine::Vec2{3.f, 0.5f}));
  EXPECT_FALSE(MarkingShown(scaled));
  scaled.GetTransform().SetLocalScale({10.f, 1.f, 10.f});
  EXPECT_EQ(scaled.HalfXZSize(), (engine::Vec2{2.f, 1.f})) << "a rescaled zone keeps its extents";
}

TEST_F(SpawnZonesTest, PointXMatchesWithinTheExtentBoundsIncluded) {
  UnitSpawnZone& rect = MakeZone({{5.f, 0.f, 40.f}, Shape::Rectangle, 99.f, {2.f, 1.f}});
  UnitSpawnZone& circle = MakeZone({{-4.f, 0.f, 0.f}, Shape::Circle, 3.f, {99.f, 99.f}});
  // A shape value of 7 matches no x at all, not even the zone's own centre.
  UnitSpawnZone& odd = MakeZone({{0.f, 0.f, 0.f}, static_cast<Shape>(7), 3.f, {3.f, 3.f}});
  struct Case {
    const UnitSpawnZone* zone;
    float x;
    bool match;
  };
  // The rectangle covers 5 - 2 = 3 to 7 and the circle -4 - 3 = -7 to -1, both ends included. Only
  // x is compared: the rectangle lies at z 40 and still matches.
  const Case cases[] = {
      {&rect, 7.f, true},       {&rect, 3.f, true},       {&rect, 7.01f, false},
      {&rect, 2.99f, false},    {&circle, -1.f, true},    {&circle, -7.f, true},
      {&circle, -0.99f, false}, {&circle, -7.01f, false}, {&odd, 0.f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.zone->IsPointXMatch(c.x), c.match) << "x = " << c.x;
}

TEST_F(SpawnZonesTest, WeightedWalkGivesEachZoneItsShareFromTheTopOfTheRange) {
  UnitSpawnZone& first = MakeZone({{}, Shape::Circle, 1.f, {}, 10});
  UnitSpawnZone& second = MakeZone({{}, Shape::Circle, 1.f, {}, 30});
  UnitSpawnZone& third = MakeZone({{}, Shape::Circle, 1.f, {}, 30});
  const std::array<UnitSpawnZone*, 3> candidates{&first, &second, &third};
  struct Case {
    int r;
    const UnitSpawnZone* expected;
  };
  // The chances 10, 30 and 30 add up to 70, so r runs from 0 to 69. The walk takes shares off the
  // top: the first zone owns 60 to 69, the second 30 to 59 and the third 0 to 29.
  const Case cases[] = {{69, &first}, {60, &first}, {59, &second}, {30, &second},
                        {29, &third}, {0, &third},  {-1, &first}};  // a walk that finds nothing falls back on the first
  for (const Case& c : cases) {
    EXPECT_EQ(game::SpawnZoneSystem::PickWeighted(candidates, c.r), c.expected) << "r = " << c.r;
  }
  // An empty list has no first zone to fall back on, so the answer is null.
  EXPECT_EQ(game::SpawnZoneSystem::PickWeighted({}, 0), nullptr);
}

TEST_F(SpawnZonesTest, TheActiveLineZoneCountsTwiceInTheBotsChoice) {
  UnitSpawnZone& left = MakeZone({{-5.f, 0.f, -10.f}, Shape::Circle, 1.f, {}, 10});
  UnitSpawnZone& right = MakeZone({{5.f, 0.f, -10.f}, Shape::Circle, 1.f, {}, 30});
  // The chance of 1000 would swamp the others if this zone were wrongly kept among the candidates.
  UnitSpawnZone& home = MakeZone({{0.f, 0.f, -14.f}, Shape::Circle, 1.f, {}, 1000});
  game::UnitStartSpawnZone& start = MakeStartZone(bot, {&left, &right}, home);
  engine::Camera& camera = Create("Camera").AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition({5.f, 20.f, -10.f});
  // The camera looks straight down, so the up direction is given along z; a vertical one would be
  // parallel to the view and fix no rotation.
  camera.GetTransform().LookAt({5.f, 0.f, -10.f}, {0.f, 0.f, 1.f});
  MakeGround();
  // The start zone takes the camera in this step, so it has to come before the flag is placed.
  Step();
  start.SetFlagPos({960.f, 540.f});
  ASSERT_EQ(start.ActiveZone(), &right);

  auto& system = game::SpawnZoneSystem::GetOrCreate();
  // The bot draws from its own stream, so seeding that stream is enough to make the picks
  // repeatable.
  bot.randomStream.Seed(7);
  std::map<const UnitSpawnZone*, int> picks;
  for (int i = 0; i < 7000; ++i) ++picks[system.GetRandomUnitSpawnZone(bot)];
  EXPECT_EQ(picks[&home], 0) << "the default zone is no candidate once a line zone is active";
  // The active zone's 30 counts as 60 beside the other's 10, so it should win 60 of 70 draws, or
  // 6000 of 7000. The tolerance of 150 is about five standard deviations.
  EXPECT_NEAR(picks[&right], 6000, 150);
  EXPECT_NEAR(picks[&left], 1000, 150);
}

TEST_F(SpawnZonesTest, WithoutAStartZoneTheBotGetsNoZoneAndAnError) {
  testing_support::LogCapture log;
  EXPECT_EQ(game::SpawnZoneSystem::GetOrCreate().GetRandomUnitSpawnZone(bot), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A camera straight above the field, so the screen centre is the point below it.
class FlagTest : public SpawnZonesTest {
 protected:
  FlagTest()
      : left(MakeZone({{-6.f, 0.f, -10.f}, Shape::Rectangle, 0.f, {2.f, 2.f}})),
        middle(MakeZone({{0.f, 0.f, -10.f}, Shape::Rectangle, 0.f, {2.f, 2.f}})),
        right(MakeZone({{6.f, 0.f, -10.f}, Shape::Rectangle, 0.f, {2.f, 2.f}})),
        home(MakeZone({{0.f, 0.f, -14.f}, Shape::Circle, 3.f})),
        start(MakeStartZone(player, {&left, &middle, &right}, home)) {
    // The rock is a one metre cube at z 0, so its near face lies at z -0.5; the obstacle test
    // below measures from there.
    engine::GameObject& rock = Create("Rock");
    rock.SetLayer(game::GlobalConstants::layer_Obstacles);
    rock.GetTransform().SetPosition({-6.f, 0.5f, 0.f});
    rock.AddComponent<engine::BoxCollider>(engine::Vec3{1.f, 1.f, 1.f});
    Step();  // the start zone takes the camera and makes its flag
  }

  // Aims the camera straight down at a point of the field and taps its centre.
  void PlaceFlagAbove(engine::Vec3 point) {
    AimAt(point);
    start.SetFlagPos({960.f, 540.f});
  }
  void AimAt(engine::Vec3 point) {
    // Twenty metres above the point, so that the ray through the screen's centre comes down on it.
    camera->GetTransform().SetPosition(point + engine::Vec3{0.f, 20.f, 0.f});
    camera->GetTransform().LookAt(point, {0.f, 0.f, 1.f});
  }

  // Members are initialised in the order they are declared, whatever the constructor's list says.
  // The camera and ground come first, then the four zones, and the start zone last because it is
  // built from those zones; moving it up would hand it references that aren't bound yet.
  engine::Camera* camera = &Create("Camera").AddComponent<engine::Camera>();
  engine::GameObject* ground = &MakeGround();
  UnitSpawnZone& left;
  UnitSpawnZone& middle;
  UnitSpawnZone& right;
  UnitSpawnZone& home;
  game::UnitStartSpawnZone& start;
};

// The flag object already exists after the first step but stays inactive, so having a flag and
// having placed one are two different states.
TEST_F(FlagTest, TheDefaultZoneIsActiveAndTheFlagHiddenUntilTheFirstPlacement) {
  EXPECT_EQ(start.ActiveZone(), &home);
  ASSERT_NE(start.Flag(), nullptr);
  EXPECT_FALSE(start.Flag()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(start.IsFlagSetted());
}

TEST_F(FlagTest, TheFlagPicksTheNearestLineZone) {
  struct Case {
    engine::Vec3 flag;
    const UnitSpawnZone* active;
  };
  // The flag at x 4 is 2 from the right zone and 4 from the middle one on that axis. The last
  // point is far from every zone, yet the nearest still becomes active: there is no limit on the
  // distance.
  const Case cases[] = {{{4.f, 0.f, 5.f}, &right}, {{-1.f, 0.f, -14.f}, &middle}, {{-20.f, 0.f, 20.f}, &left}};
  for (const Case& c : cases) {
    PlaceFlagAbove(c.flag);
    EXPECT_EQ(start.ActiveZone(), c.active) << "flag at x " << c.flag.x << " z " << c.flag.z;
    // The hit point comes from a ray through the screen, so a small error is allowed.
    EXPECT_LT(engine::Vec3::Distance(start.Flag()->Position(), c.flag), 0.05f);
  }
  EXPECT_TRUE(start.IsFlagSetted());
  EXPECT_TRUE(start.Flag()->GetGameObject().ActiveSelf());
}

TEST_F(FlagTest, APointByAnObstacleOrOffTheGroundChangesNothing) {
  // Makes the right zone active first, so the refused attempts have a state that they could spoil;
  // the spot by the rock is nearest to the left zone.
  PlaceFlagAbove({5.f, 0.f, -10.f});
  const engine::Vec3 placed = start.Flag()->Position();

  PlaceFlagAbove({-6.f, 0.f, -0.7f});  // 0.2 from the rock's face
  EXPECT_EQ(start.ActiveZone(), &right);
  EXPECT_EQ(start.Flag()->Position(), placed);

  AimAt({5.f, 0.f, -10.f});
  // From height 20 the camera now faces a target at 40, so the ray climbs and never meets the
  // ground.
  camera->GetTransform().LookAt({5.f, 40.f, 0.f});  // up at the sky
  start.SetFlagPos({960.f, 540.f});
  EXPECT_EQ(start.ActiveZone(), &right);
  EXPECT_EQ(start.Flag()->Position(), placed);
}

TEST_F(FlagTest, TapsOverTheInterfaceOrWhileTheFlagIsLockedAreIgnored) {
  // The same tap on the left zone is sent three times. Since it works in the end, the first two
  // were refused because of the interface and the lock, not because of the aim.
  AimAt({-6.f, 0.f, -10.f});
  engine::Finger finger;
  finger.screenPosition = {960.f, 540.f};
  finger.startedOverGui = true;
  start.OnFingerTap(finger);
  EXPECT_EQ(start.ActiveZone(), &home);

  finger.startedOverGui = false;
  start.CanMoveFlag = false;
  start.OnFingerTap(finger);
  EXPECT_EQ(start.ActiveZone(), &home);

  start.CanMoveFlag = true;
  start.OnFingerTap(finger);
  EXPECT_EQ(start.ActiveZone(), &left);
}

TEST_F(FlagTest, DragMarkingsFollowShowAndHide) {
  auto& system = game::SpawnZoneSystem::GetOrCreate();
  // With no flag placed, the default zone is the active one, so a drag marks it and none of the
  // lines.
  system.ShowUnitSpawnZone(player);
  EXPECT_TRUE(player.spawnZoneSettings.IsUnitSpawnNowActive);
  EXPECT_TRUE(MarkingShown(home));
  EXPECT_FALSE(MarkingShown(left));
  system.ShowMineSpawnZone(player);
  EXPECT_TRUE(player.spawnZoneSettings.IsMineSpawnNowActive);

  // One call ends both kinds of drag: it clears the unit and the mine flag together.
  system.HideSpawnZone(player);
  EXPECT_FALSE(MarkingShown(home));
  EXPECT_FALSE(player.spawnZoneSettings.IsUnitSpawnNowActive);
  EXPECT_FALSE(player.spawnZoneSettings.IsMineSpawnNowActive);

  EXPECT_EQ(system.GetUnitSpawnZones(player), (std::vector<UnitSpawnZone*>{&home}));
  // Placing the flag swaps the default zone for the nearest line; the list still has a single
  // entry.
  PlaceFlagAbove({6.f, 0.f, -10.f});
  EXPECT_EQ(system.GetUnitSpawnZones(player), (std::vector<UnitSpawnZone*>{&right}));
}

TEST_F(FlagTest, SpawnPosStaysInsideTheZoneAtThePlaneHeight) {
  engine::GameObject& plane = *ground;
  // The plane is raised to 0.25 while the circle's centre is at height 3, so the expected height
  // can only come from the plane setting.
  plane.GetTransform().SetPosition({0.f, 0.25f, 0.f});
  game::SettingsLoader::GetSettings().Global.MainPlane = plane.GetTransform();
  UnitSpawnZone& circle = MakeZone({{10.f, 3.f, 5.f}, Shape::Circle, 3.f});
  UnitSpawnZone& rect = MakeZone({{-4.f, 0.f, 2.f}, Shape::Rectangle, 0.f, {1.f, 2.f}});
  engine::Random::Seed(3);
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 c = game::SpawnPos::Get(circle);
    // Measured flat, with both heights at 0; the small margin allows for rounding at the rim.
    EXPECT_LE(engine::Vec3::Distance({c.x, 0.f, c.z}, {10.f, 0.f, 5.f}), 3.f + 1e-4f);
    EXPECT_FLOAT_EQ(c.y, 0.25f);
    const engine::Vec3 r = game::SpawnPos::Get(rect);
    // The rectangle's centre of -4 and 2 with halves of 1 and 2 gives x from -5 to -3 and z from 0
    // to 4.
    EXPECT_TRUE(r.x >= -5.f && r.x <= -3.f && r.z >= 0.f && r.z <= 4.f) << r.x << ", " << r.z;
  }
}

class MineTest : public SpawnZonesTest {
 protected:
  game::OreDeposit& MakeDeposit(int owner) {
    engine::GameObject& go = Create("Deposit");
    // Kept inactive until its owner, model, zones and markings are all attached, so that the
    // deposit wakes complete.
    go.SetActive(false);
    auto& deposit = go.AddComponent<game::OreDeposit>();
    deposit.ownerFactionID = owner;
    deposit.model = engine::GameObject::Create("Ore", &go.GetTransform());
    deposit.mineSpawnZone = engine::GameObject::Create("Mine Spawn Zone", &go.GetTransform());
    // The zone is an object of its own and not a child of the deposit, so moving the deposit
    // leaves it where it is.
    deposit.unitSpawnZone = MakeZone({{}, Shape::Circle, 2.f});
    deposit.freeMarking = engine::GameObject::Create("Free Marking", &go.GetTransform());
    deposit.freeMarking->SetActive(false);
    go.SetActive(true);
    return deposit;
  }
  int changes = 0;
  // Connecting creates the system if need be, which is why the tests can dereference Instance
  // directly. The handler writes to the counter, so the connection is declared after it and
  // destroyed before it.
  engine::EventConnection changed =
      game::SpawnZoneSystem::GetOrCreate().PlayerSpawnZoneChanged.Connect([this] { ++changes; });
};

TEST_F(MineTest, AMineStandsAfterItsBuildTimeAndOnlyThePlayersRaisesTheChange) {
  game::OreDeposit& mine = MakeDeposit(0);
  game::OreDeposit& botMine = MakeDeposit(1);
  auto& system = *game::SpawnZoneSystem::Instance();

  // A mine can be started from the deposit's spawn zone object or, as for the bot, from the
  // deposit itself; both lead to the same deposit.
  system.MineStartBuilding(player, *mine.mineSpawnZone, 2.f);
  system.MineStartBuilding(bot, botMine, 2.f);
  EXPECT_TRUE(mine.IsMineBuiltOrBuilding);
  EXPECT_FALSE(mine.IsMineBuilt);
  // The mine counts for the faction as soon as building starts, before it stands.
  EXPECT_EQ(player.MineCount(), 1);
  // The two waits end at 1.9 and 2.1 seconds, on either side of the build time of 2.
  StepSeconds(1.9f);
  EXPECT_FALSE(mine.IsMineBuilt);
  StepSeconds(0.2f);

  EXPECT_TRUE(mine.IsMineBuilt);
  EXPECT_TRUE(botMine.IsMineBuilt);
  EXPECT_FALSE(mine.model->ActiveSelf());
  EXPECT_FALSE(MarkingShown(*mine.unitSpawnZone)) << "the player was not dragging";
  // Both mines are finished, so a single change means the bot's raised none.
  EXPECT_EQ(changes, 1);
}

TEST_F(MineTest, AMineFinishedDuringADragShowsItsZoneUntilTheDragEnds) {
  game::OreDeposit& mine = MakeDeposit(0);
  auto& system = *game::SpawnZoneSystem::Instance();
  // The drag begins before the mine is finished, so its zone has to be shown at the moment of
  // completion and not by this call.
  system.ShowUnitSpawnZone(player);
  system.MineStartBuilding(player, mine, 0.5f);
  StepSeconds(0.6f);
  EXPECT_TRUE(MarkingShown(*mine.unitSpawnZone));
  system.HideSpawnZone(player);
  EXPECT_FALSE(MarkingShown(*mine.unitSpawnZone));
  system.ShowUnitSpawnZone(player);
  EXPECT_TRUE(MarkingShown(*mine.unitSpawnZone)) << "a standing mine's zone is marked in every later drag";
}

TEST_F(MineTest, OnlyFreeDepositsOfTheFactionWhoseRequirementStandsAreAvailable) {
  game::OreDeposit& first = MakeDeposit(0);
  game::OreDeposit& second = MakeDeposit(0);
  // The second deposit opens only when the first one's mine stands. While that mine is being built
  // neither is available, the first because it is taken, and the list is empty.
  second.requiresToSpawn = first;
  game::OreDeposit& botDeposit = MakeDeposit(1);
  auto& system = *game::SpawnZoneSystem::Instance();
  EXPECT_EQ(system.GetMinesAvailableForBuilding(player), (std::vector<game::OreDeposit*>{&first}));
  EXPECT_EQ(system.GetMinesAvailableForBuilding(bot), (std::vector<game::OreDeposit*>{&botDeposit}));

  // Starting on another faction's deposit is refused without a trace: neither the deposit nor the
  // bot's count changes.
  system.MineStartBuilding(bot, *first.mineSpawnZone, 1.f);  // not the bot's deposit
  EXPECT_FALSE(first.IsMineBuiltOrBuilding);
  EXPECT_EQ(bot.MineCount(), 0);

  system.MineStartBuilding(player, first, 1.f);
  EXPECT_TRUE(system.GetMinesAvailableForBuilding(player).empty());
  StepSeconds(1.1f);
  EXPECT_EQ(system.GetMinesAvailableForBuilding(player), (std::vector<game::OreDeposit*>{&second}));
}

TEST_F(MineTest, AMineCardDragMarksOnlyThePlayersFreeDeposits) {
  game::OreDeposit& free = MakeDeposit(0);
  game::OreDeposit& building = MakeDeposit(0);
  game::OreDeposit& locked = MakeDeposit(0);
  locked.requiresToSpawn = building;
  game::OreDeposit& bots = MakeDeposit(1);
  auto& system = *game::SpawnZoneSystem::Instance();
  // No time passes in this test, so the mine stays under construction and its deposit is neither
  // free nor a met requirement.
  system.MineStartBuilding(player, building, 5.f);
  system.ShowMineSpawnZone(player);
  EXPECT_TRUE(free.freeMarking->ActiveSelf());
  EXPECT_FALSE(building.freeMarking->ActiveSelf());
  EXPECT_FALSE(locked.freeMarking->ActiveSelf()) << "its required mine does not stand yet";
  EXPECT_FALSE(bots.freeMarking->ActiveSelf());
  system.HideSpawnZone(player);
  EXPECT_FALSE(free.freeMarking->ActiveSelf());
  system.ShowUnitSpawnZone(player);
  EXPECT_FALSE(free.freeMarking->ActiveSelf()) << "a unit card's drag marks no deposit";
}

TEST_F(MineTest, AFallenMineFreesItsDepositForANewOne) {
  game::OreDeposit& near = MakeDeposit(0);
  game::OreDeposit& far = MakeDeposit(0);
  far.GetTransform().SetPosition({10.f, 0.f, 0.f});
  game::OreDeposit& botDeposit = MakeDeposit(1);  // at the same place, but the bot's
  auto& system = *game::SpawnZoneSystem::Instance();
  // Both deposits are built at once, so the player has two standing mines and the fall must pick
  // the right one.
  for (game::OreDeposit* deposit : {&near, &far}) system.MineStartBuilding(player, *deposit, 0.5f);
  system.MineStartBuilding(bot, botDeposit, 0.5f);
  StepSeconds(0.6f);
  ASSERT_EQ(player.MineCount(), 2);
  const int changesBefore = changes;

  // The given spot is about 0.6 from the far deposit and over 9 from the near one, so the match
  // allows some distance and needn't be exact.
  system.MineDestroyed(player, {9.6f, 0.3f, 0.4f});  // the mine stands a little off the far centre
  EXPECT_FALSE(far.IsMineBuiltOrBuilding);
  EXPECT_FALSE(far.IsMineBuilt);
  EXPECT_TRUE(far.model->ActiveSelf()) << "the ore shows again";
  EXPECT_TRUE(near.IsMineBuilt) << "only the deposit under the fallen mine";
  EXPECT_TRUE(botDeposit.IsMineBuilt);
  EXPECT_EQ(player.MineCount(), 1);
  EXPECT_EQ(changes, changesBefore + 1);
  EXPECT_EQ(system.GetMinesAvailableForBuilding(player), (std::vector<game::OreDeposit*>{&far}));

  system.MineStartBuilding(player, *far.mineSpawnZone, 0.5f);
  StepSeconds(0.6f);
  EXPECT_TRUE(far.IsMineBuilt) << "a new mine stands where the old one fell";
  EXPECT_EQ(player.MineCount(), 2);
  // MineCount drops when a mine falls, but MinesStarted only grows: two at first and one rebuilt
  // make 3.
  EXPECT_EQ(player.MinesStarted, 3) << "the battle's statistic keeps the fallen one";

  // The closest deposit is 20 away, so nothing is freed; being the nearest isn't enough.
  system.MineDestroyed(player, {30.f, 0.f, 0.f});  // no mine of the player there
  EXPECT_EQ(player.MineCount(), 2);
}

class NeutralSpawnerTest : public SpawnZonesTest {
 protected:
  // Lays the points 3 apart along x from 0, on a line at the given z, so no two points of a set
  // coincide.
  engine::Transform& MakePoints(int count, float z) {
    engine::GameObject& root = Create("Points");
    for (int i = 0; i < count; ++i) {
      engine::GameObject& point = engine::GameObject::Create("Point", &root.GetTransform());
      point.GetTransform().SetPosition({static_cast<float>(i) * 3.f, 0.f, z});
    }
    return root.GetTransform();
  }
  std::shared_ptr<const engine::Template> mob = std::make_shared<engine::Template>(
      engine::Template{"Mob", [](engine::GameObject& root) { root.SetName("Mob"); }});
};

TEST_F(NeutralSpawnerTest, EachDrawnPointGetsOneCreatureAndAnOversizedPresetIsClamped) {
  engine::Transform& few = MakePoints(2, 7.f);
  engine::Transform& many = MakePoints(5, -7.f);
  engine::GameObject& host = Create("Neutrals");
  // The presets have to be filled in before the spawner wakes, so the host stays off until they
  // are complete.
  host.SetActive(false);
  auto& spawner = host.AddComponent<game::PointNeutralSpawner>();
  // Four groups are asked for but there are only two points, so the count is cut to 2 and one
  // error is logged. The other preset takes 3 of its 5 points, which makes 5 creatures in all.
  spawner.presets.push_back({"Wolves", {mob}, few, 4});
  spawner.presets.push_back({"Boars", {mob, mob}, many, 3});
  testing_support::LogCapture log;
  host.SetActive(true);
  Step();

  EXPECT_TRUE(log.Contains("Number of group to spawn in preset Wolves larger than count of spawn points."));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // The reduced number is written back into the preset itself.
  EXPECT_EQ(spawner.presets[0].NumberOfPointsToSpawnUnits, 2);
  ASSERT_EQ(host.GetTransform().ChildCount(), 5u);
  std::vector<engine::Vec3> spots;
  for (std::size_t i = 0; i < host.GetTransform().ChildCount(); ++i) {
    const engine::Vec3 p = host.GetTransform().Child(i).Position();
    // The two sets lie at z 7 and -7, so equal positions can only mean that one point was used
    // twice.
    EXPECT_EQ(std::count(spots.begin(), spots.end(), p), 0) << "two creatures on one point";
    spots.push_back(p);
  }
}

}  // namespace
