/*
 * Exercises the mover on hand-built units: its setup, avoidance layers, walking, turning, pushes,
 * death and return to the pool, with a simple target chaser at the end. Most tests follow one
 * course: spawn, Ready, a first step to settle, note the starting position and the model's rest
 * position, act, then compare. Pushes have two separate effects, as the unit object travels over
 * the ground while its model child hops up and down, so the two are checked apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "game/units/UnitMovement.h"
#include "tests/game/movement/MovementFixture.h"

namespace movement_tests {
namespace {

using engine::Vec3;

// Vec3::Angle gives degrees, while rotation speeds are in radians per second.
float AngleRadians(Vec3 a, Vec3 b) { return Vec3::Angle(a, b) * engine::Mathf::Deg2Rad; }

class MoverTest : public MovementTest {
 protected:
  // Steps until the unit's push is over; returns the highest lift of its model.
  float StepThroughPush(const TestUnit& u, int maxFrames = 600) {
    // Starts from the present height, so a unit that is not being pushed returns just that.
    float highest = u.model->LocalPosition().y;
    for (int frame = 0; frame < maxFrames && u.mover->IsPushing(); ++frame) {
      Step();
      highest = std::max(highest, u.model->LocalPosition().y);
    }
    return highest;
  }
};

// Spawned 4 units up, to show that Initialize moves the unit down to standing height and leaves x
// and z alone.
TEST_F(MoverTest, InitializeStandsTheUnitOnThePlaneWithItsKindsSpeedAndHighPriority) {
  TestUnit u = Spawn(red, {3.f, 4.f, -2.f});
  EXPECT_LT(Vec3::Distance(u.Position(), Vec3{3.f, kStandHeight, -2.f}), 1e-5f);
  EXPECT_FLOAT_EQ(u.mover->ConstYPos(), kStandHeight);
  EXPECT_FLOAT_EQ(u.mover->moveSpeed, 4.f);
  EXPECT_FLOAT_EQ(u.agent->MaxSpeed(), 4.f);
  EXPECT_EQ(u.mover->rotationTransform.Get(), u.model);
  EXPECT_EQ(u.mover->AStarMover(), u.agent);
  EXPECT_FLOAT_EQ(u.mover->ColliderRadius(), 0.5f);
  EXPECT_FLOAT_EQ(u.mover->ColliderHeight(), 2.f);
  EXPECT_FLOAT_EQ(u.avoidance->Priority(), u.mover->highRvoPriority);
  u.mover->SetLowRVOPriority();
  EXPECT_FLOAT_EQ(u.avoidance->Priority(), u.mover->lowRVOPriority);

  // MoveSpeed is the agent's speed; the authored field stays as it was.
  u.mover->SetMoveSpeed(6.5f);
  EXPECT_FLOAT_EQ(u.agent->MaxSpeed(), 6.5f);
  EXPECT_FLOAT_EQ(u.mover->MoveSpeed(), 6.5f);
  EXPECT_FLOAT_EQ(u.mover->moveSpeed, 4.f);
}

TEST_F(MoverTest, AvoidanceLayersComeFromTheFactionAndItsAllies) {
  // The bit number is the faction ID plus 2, wrapped to 32 bits: 29 gives 31, 30 wraps round to 0,
  // and -1 gives 1.
  EXPECT_EQ(game::Mover::AvoidanceBit(0), 1u << 2);
  EXPECT_EQ(game::Mover::AvoidanceBit(29), 1u << 31);
  EXPECT_EQ(game::Mover::AvoidanceBit(30), 1u << 0);
  EXPECT_EQ(game::Mover::AvoidanceBit(-1), 1u << 1);

  game::Faction green;
  SetUpFaction(green, 2, kRedLayer, kBlueLayer);
  // The alliance is entered on both sides, because each faction has its own list.
  red.AlliesFactionsID = {2};
  green.AlliesFactionsID = {0};
  TestUnit r = Spawn(red, {0, 0, 0});
  TestUnit g = Spawn(green, {2, 0, 0});
  TestUnit b = Spawn(blue, {4, 0, 0});
  EXPECT_EQ(r.avoidance->Layer(), 1u << 2);
  // Bit 2 is red itself and bit 4 is green, whose ID is 2. Blue has no allies, so it collides with
  // its own bit alone.
  EXPECT_EQ(r.avoidance->CollidesWith(), (1u << 2) | (1u << 4));
  EXPECT_EQ(b.avoidance->Layer(), 1u << 3);
  EXPECT_EQ(b.avoidance->CollidesWith(), 1u << 3);
  // Allies share an avoidance crowd; enemies walk through each other.
  EXPECT_EQ(r.avoidance->GroupKey(), g.avoidance->GroupKey());
  EXPECT_NE(r.avoidance->GroupKey(), b.avoidance->GroupKey());
}

TEST_F(MoverTest, UnitWalksToItsDestinationAndStaysAtStandingHeight) {
  // Spans z from -5 to 5 across the direct line, so the unit has to go round one end. That is a
  // walk of roughly 16 units, about 4 s at speed 4, well inside the 20 s limit below.
  Wall({0.f, 1.f, 0.f}, {1.f, 2.f, 10.f});
  TestUnit u = Spawn(red, {-6.f, 0.f, 0.f});
  Ready();
  u.mover->SetDestination({6.f, 0.f, 0.f});
  EXPECT_TRUE(u.agent->PathPending());
  bool reached = false;
  for (int frame = 0; frame < 60 * 20 && !reached; ++frame) {
    Step();
    // Checked on each frame, so a brief rise or dip on the way is caught too.
    ASSERT_NEAR(u.Position().y, kStandHeight, 1e-3f);
    reached = u.agent->ReachedEndOfPath();
  }
  ASSERT_TRUE(reached);
  EXPECT_LT(Vec3::Distance(u.Position().Flat(), Vec3{6.f, 0.f, 0.f}), 0.3f);
}

TEST_F(MoverTest, PathRequestsWaitForAnEnabledMover) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  Ready();
  Step();
  // Stops the agent's automatic searches, so a pending path can come only from the mover.
  u.agent->SetCanSearch(false);
  u.mover->SetEnabled(false);
  u.mover->SetDestination({5.f, 0.f, 0.f});
  // A disabled mover still hands the destination on; it is the path request that is held back.
  EXPECT_EQ(u.agent->Destination(), (Vec3{5.f, 0.f, 0.f}));
  EXPECT_FALSE(u.agent->PathPending());
  u.mover->SetEnabled(true);
  // No new destination is given: the one stored while the mover was disabled is still in place.
  u.mover->SearchPath();
  EXPECT_TRUE(u.agent->PathPending());
  u.mover->SetAutoPathfSearchEnabled(true);
  EXPECT_TRUE(u.agent->CanSearch());
}

TEST_F(MoverTest, TurningIsLimitedByRotationSpeed) {
  struct Case {
    const char* name;
    Vec3 direction;
    float speed;  // radians per second
  };
  const Case cases[] = {
      {"quarter turn", {1.f, 0.f, 0.f}, 2.f},
      {"about turn", {0.f, 0.f, -1.f}, 2.f},
      {"fast", {-1.f, 0.f, 1.f}, 6.f},
      {"target above: the model stays upright", Vec3{1.f, 1.f, 0.f}.Normalized(), 3.f},
  };
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    u.model->SetRotation(engine::Quat::Identity());
    u.mover->rotationSpeed = c.speed;
    // The mover turns about the vertical axis alone, so the goal is the direction with its height
    // removed: (1, 1, 0) normalized becomes (1, 0, 0).
    const Vec3 flatGoal = c.direction.Flat().Normalized();
    // The largest turn allowed in one frame. At 60 frames per second and 2 rad/s this is 0.033
    // rad, so a quarter turn of 1.571 rad takes at least 47 frames.
    const float maxStep = c.speed * kFrame;
    float remaining = AngleRadians(u.model->Forward(), flatGoal);
    int frames = 0;
    while (remaining > 1e-3f && frames < 600) {
      const Vec3 before = u.model->Forward();
      u.mover->Rotate(c.direction);
      const Vec3 after = u.model->Forward();
      ASSERT_LE(AngleRadians(before, after), maxStep + 1e-4f) << "frame " << frames;
      // For an about turn many axes would do; this rules out the ones that tip the model over.
      ASSERT_NEAR(after.y, 0.f, 1e-5f);
      const float now = AngleRadians(after, flatGoal);
      // Must shrink on each frame, so the turn may neither stall nor swing past the goal.
      ASSERT_LT(now, remaining) << "frame " << frames;
      remaining = now;
      Step();
      ++frames;
    }
    EXPECT_LE(remaining, 1e-3f);
    const float turn = AngleRadians(Vec3::Forward(), flatGoal);
    // Fewer frames than this would mean that the speed limit was broken somewhere.
    EXPECT_GE(frames, static_cast<int>(std::floor(turn / maxStep)));
  }
}

TEST_F(MoverTest, UnitAlreadyFacingTheDirectionDoesNotTurn) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  u.model->SetRotation(engine::Quat::Euler(0.f, 37.f, 0.f));
  const engine::Quat before = u.model->Rotation();
  // Compared exactly below: a turn of zero must leave the rotation untouched, without even a
  // rounding change.
  u.mover->Rotate(u.model->Forward());
  EXPECT_EQ(u.model->Rotation(), before);
}

TEST_F(MoverTest, MoveWalksOneFrameAtTheMoversSpeed) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  Ready();
  Step();
  const Vec3 start = u.Position();
  u.agent->SetMaxSpeed(1.f);  // the field, not the agent's speed, drives Move
  // Moves the unit within the call, so the result is read without a step.
  u.mover->Move({1.f, 0.f, 0.f});
  EXPECT_NEAR(u.Position().x - start.x, 4.f * kFrame, 1e-4f);
  EXPECT_NEAR(u.Position().y, start.y, 1e-6f);
}

TEST_F(MoverTest, PushMovesAndLiftsByWhatResistanceLeaves) {
  struct Case {
    float resistance;
    float share;  // of the full push that gets through
  };
  const Vec3 velocity{6.f, 0.f, 0.f};
  constexpr float kDuration = 0.5f;
  // The full push is 6 * 0.5 = 3 units, so half resistance leaves 1.5. At full resistance no push
  // starts at all, and path following is not paused.
  for (const Case& c : {Case{0.f, 1.f}, Case{0.5f, 0.5f}, Case{1.f, 0.f}}) {
    SCOPED_TRACE(c.resistance);
    UnitOptions options;
    options.pushingResistance = c.resistance;
    // Units from earlier cases stay on the field, so each case gets its own lane, at z = 0, 2.5
    // and 5.
    TestUnit u = Spawn(red, {-10.f, 0.f, 5.f * c.resistance}, options);
    Ready();
    Step();
    const Vec3 start = u.Position();
    const Vec3 rest = u.model->LocalPosition();

    u.mover->Push(velocity, kDuration);
    EXPECT_EQ(u.mover->IsPushing(), c.share > 0.f);
    EXPECT_EQ(u.agent->Enabled(), c.share == 0.f) << "path following pauses during a push";
    const float highest = StepThroughPush(u);
    Step();

    const float moved = u.Position().x - start.x;
    // Allows for one frame of travel, since the push ends on a frame boundary.
    EXPECT_NEAR(moved, 3.f * c.share, velocity.x * c.share * kFrame + 1e-3f);
    EXPECT_NEAR(u.Position().z, start.z, 1e-4f);
    // The hop is scaled by the same share as the distance.
    EXPECT_NEAR(highest - rest.y, u.mover->yPushDistance * c.share, 1e-3f);
    // Exact on purpose: a small leftover from each push would add up over a long match.
    EXPECT_EQ(u.model->LocalPosition(), rest) << "the model lands exactly where it was";
    EXPECT_TRUE(u.agent->Enabled());
  }
}

TEST_F(MoverTest, PushAgainstAWallStopsAtTheWall) {
  Wall({2.f, 1.f, 0.f}, {1.f, 2.f, 12.f});  // its near face is at x = 1.5
  TestUnit u = Spawn(red, {-2.f, 0.f, 0.f});
  Ready();
  Step();
  u.mover->Push({24.f, 0.f, 0.f}, 0.5f);  // 12 units: far through the wall if nothing stopped it
  for (int frame = 0; frame < 120 && u.mover->IsPushing(); ++frame) {
    Step();
    // Tested during the push and not just after it, so passing through the wall and coming back
    // would fail.
    ASSERT_LT(u.Position().x, 1.5f) << "frame " << frame;
  }
  // With a radius of 0.5, the centre can come to about x = 1 before the body touches the wall, so
  // this leaves half a unit of slack.
  EXPECT_GT(u.Position().x, 0.5f) << "pushed up to the wall";
  EXPECT_NEAR(u.Position().z, 0.f, 0.05f);
}

TEST_F(MoverTest, SecondPushStartsWhereTheFirstStoppedAndTheModelLands) {
  TestUnit u = Spawn(red, {-10.f, 0.f, 0.f});
  Ready();
  Step();
  const Vec3 start = u.Position();
  const Vec3 rest = u.model->LocalPosition();
  u.mover->Push({6.f, 0.f, 0.f}, 0.5f);
  // Twelve frames are about 0.2 s of the 0.5 s push, so the second push arrives while the model is
  // in the air.
  Step(12);
  const float xAfterFirst = u.Position().x;
  const float liftBefore = u.model->LocalPosition().y - rest.y;
  ASSERT_GT(liftBefore, 1.f);

  u.mover->Push({0.f, 0.f, 6.f}, 0.5f);
  // A hop that began again from the ground would be more than the tolerance below the old height.
  EXPECT_NEAR(u.model->LocalPosition().y - rest.y, liftBefore, 0.6f) << "the hop goes on from its height";
  StepThroughPush(u);
  Step();
  EXPECT_NEAR(u.Position().x, xAfterFirst, 1e-4f) << "the first push stopped where it was";
  // The second push covers its full 3 units, however much of the first was left.
  EXPECT_NEAR(u.Position().z - start.z, 3.f, 6.f * kFrame + 1e-3f);
  EXPECT_EQ(u.model->LocalPosition(), rest);
  EXPECT_TRUE(u.agent->Enabled());
}

TEST_F(MoverTest, DeadUnitIsNotPushedAndOneKilledMidPushStopsThere) {
  TestUnit dead = Spawn(red, {-10.f, 0.f, 0.f});
  TestUnit dying = Spawn(red, {-10.f, 0.f, 6.f});
  Ready();
  Step();
  dead.Kill();
  const Vec3 deadAt = dead.Position();
  // A push on a dead unit is refused outright, so neither its position nor its model changes.
  dead.mover->Push({6.f, 0.f, 0.f}, 0.5f);
  EXPECT_FALSE(dead.mover->IsPushing());

  const Vec3 rest = dying.model->LocalPosition();
  dying.mover->Push({6.f, 0.f, 0.f}, 0.5f);
  Step(6);
  dying.Kill();
  // Taken right after the death with no step between, so even one more frame of sliding would
  // show.
  const Vec3 fellAt = dying.Position();
  StepThroughPush(dying);
  Step(10);
  EXPECT_EQ(dead.Position(), deadAt);
  // The rest position was read from the other unit, but both are built alike, so it holds for this
  // one too.
  EXPECT_EQ(dead.model->LocalPosition(), rest);
  EXPECT_EQ(dying.Position(), fellAt);
  EXPECT_EQ(dying.model->LocalPosition(), rest) << "the hop still lands";
  EXPECT_FALSE(dying.agent->Enabled()) << "a dead unit's path following stays off";
}

TEST_F(MoverTest, DeathSwitchesMovementOffAndThePoolSwitchesItBackOn) {
  TestUnit u = Spawn(red, {-8.f, 0.f, 0.f});
  Ready();
  u.mover->SetDestination({8.f, 0.f, 0.f});
  Step(30);
  ASSERT_GT(u.Position().x, -7.5f) << "walking";
  u.Kill();
  EXPECT_FALSE(u.collider->Enabled());
  EXPECT_FALSE(u.agent->Enabled());
  EXPECT_FALSE(u.avoidance->Enabled());
  const Vec3 fellAt = u.Position();
  // The destination is still set, so a full second of standing still shows that death really
  // stopped the walking.
  Step(60);
  EXPECT_EQ(u.Position(), fellAt);

  u.root->SetActive(false);  // back to the pool
  // The components are enabled again when the object is switched off, not when it is next switched
  // on, so a pooled unit is ready before reuse.
  EXPECT_TRUE(u.collider->Enabled());
  EXPECT_TRUE(u.agent->Enabled());
  EXPECT_TRUE(u.avoidance->Enabled());
  u.root->SetActive(true);
  // This also needs the object itself to be active, so it is checked after the root is switched on
  // again.
  EXPECT_TRUE(u.collider->IsActiveAndEnabled());
  EXPECT_TRUE(u.agent->IsActiveAndEnabled());
  EXPECT_TRUE(u.avoidance->IsActiveAndEnabled());
}

TEST_F(MoverTest, PoolReturnDuringAPushPutsTheModelBackAtRest) {
  TestUnit u = Spawn(red, {-8.f, 0.f, 0.f});
  Ready();
  Step();
  const Vec3 rest = u.model->LocalPosition();
  u.mover->Push({6.f, 0.f, 0.f}, 0.5f);
  // Halfway through the push, when the model is well off the ground.
  Step(15);
  ASSERT_GT(u.model->LocalPosition().y, rest.y);
  u.root->SetActive(false);
  // No step runs after the root is switched off, so the push has to be cancelled and the model put
  // back during that call.
  EXPECT_FALSE(u.mover->IsPushing());
  EXPECT_EQ(u.model->LocalPosition(), rest);
  EXPECT_TRUE(u.agent->Enabled());
}

TEST_F(MoverTest, UnitMovementChasesItsTarget) {
  // There are no walls here, but the navmesh has to exist before the agent can ask for a path.
  Ready();
  engine::GameObject& chaser = Create("Chaser");
  chaser.GetTransform().SetPosition({-5.f, 0.f, -5.f});
  engine::PathAgent& agent = chaser.AddComponent<engine::PathAgent>();
  agent.SetMaxSpeed(6.f);
  game::UnitMovement& movement = chaser.AddComponent<game::UnitMovement>();
  engine::GameObject& prey = Create("Prey");
  prey.GetTransform().SetPosition({5.f, 0.f, 5.f});
  movement.target = prey.GetTransform();
  Step();
  EXPECT_EQ(agent.Destination(), (Vec3{5.f, 0.f, 5.f}));
  // The prey is about 14 units away, some 2.4 s at speed 6, so the chaser has time to arrive.
  StepSeconds(4.f);
  EXPECT_LT(Vec3::Distance(chaser.GetTransform().Position().Flat(), Vec3{5.f, 0.f, 5.f}), 0.5f);
  // Moved while the chaser is running, to show that the target's position is read again and not
  // just once at the start.
  prey.GetTransform().SetPosition({-6.f, 0.f, 6.f});
  StepSeconds(5.f);
  EXPECT_LT(Vec3::Distance(chaser.GetTransform().Position().Flat(), Vec3{-6.f, 0.f, 6.f}), 0.5f);

  movement.SetEnabled(false);
  prey.GetTransform().SetPosition({6.f, 0.f, 6.f});
  Step();
  // The agent keeps the last destination it was given while the chaser was enabled.
  EXPECT_EQ(agent.Destination(), (Vec3{-6.f, 0.f, 6.f})) << "a disabled chaser lets go";
}

}  // namespace
}  // namespace movement_tests
