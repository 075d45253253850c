/*
 * Exercises the physics world's overlap, ray and sweep queries, its trigger and collision events,
 * and how colliders follow their objects. The tests place objects on numbered layers, add
 * colliders and ask by layer mask and trigger choice what is there. A transform move counts from
 * the next Step, or from MarkTransformsChanged within a frame, while layer and trigger changes
 * must show without either. Expected distances are worked out from the shapes: box colliders take
 * full sizes, whereas box queries and sweeps take half extents.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class PhysicsTest : public TestWorld {
 protected:
  // Registers the world with the fixture's engine, so that stepping the engine also advances
  // physics; the reference relies on that engine keeping the system.
  PhysicsTest() : physics(engine.AddSystem<PhysicsWorld>()) {}

  // Sets layer and position before the caller adds a collider, so the collider starts out in its
  // final place. Returning the object lets a test chain AddComponent onto the call.
  GameObject& Place(const std::string& name, Vec3 position, int layer) {
    GameObject& go = Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(position);
    return go;
  }

  PhysicsWorld& physics;
};

// Puts seven kinds of query through the same filter checks. Both shapes are centred on the origin,
// a solid one on layer 3 and a trigger on layer 4, and each query volume reaches both, so the
// expected counts depend on the filter alone.
TEST_F(PhysicsTest, EveryQueryRespectsMasksAndTriggerChoice) {
  Place("solid", {0, 0, 0}, 3).AddComponent<SphereCollider>(0.5f);
  Place("trigger", {0, 0, 0}, 4).AddComponent<BoxCollider>(Vec3{1, 1, 1}).SetTrigger(true);

  using Query = std::function<int(LayerMask, TriggerQuery)>;
  // Needs room for at least two results, or the combined mask below could not count both shapes.
  std::array<Collider*, 4> buffer{};
  std::vector<Collider*> list;
  const std::vector<std::pair<const char*, Query>> queries = {
      {"sphere",
       [&](LayerMask m, TriggerQuery t) {
         // Reaches down to x = 0.2, while both shapes extend to x = 0.5.
         return physics.OverlapSphereInto({1, 0, 0}, 0.8f, buffer, m, t);
       }},
      {"sphere list",
       [&](LayerMask m, TriggerQuery t) {
         physics.OverlapSphere({1, 0, 0}, 0.8f, list, m, t);
         return static_cast<int>(list.size());
       }},
      {"capsule",
       [&](LayerMask m, TriggerQuery t) {
         // The axis runs past the shapes at z = 0.7; with radius 0.3 it reaches z = 0.4, inside
         // their extent of 0.5.
         return physics.OverlapCapsuleInto({0, -3, 0.7f}, {0, 3, 0.7f}, 0.3f, buffer, m, t);
       }},
      {"box",
       [&](LayerMask m, TriggerQuery t) {
         // Turned by 30 degrees, the box reaches 0.35 * cos 30 + 0.2 * sin 30 = 0.40 along x, so
         // from 0.8 it gets to about 0.4 and overlaps both shapes.
         return physics.OverlapBoxInto({0.8f, 0, 0}, {0.35f, 0.2f, 0.2f}, buffer, Quat::Euler(0, 30, 0), m, t);
       }},
      {"ray",
       [&](LayerMask m, TriggerQuery t) {
         RaycastHit hit;
         // A ray yields a single hit, so the bool becomes a count of 1 or 0 to fit the signature
         // shared with the overlap queries.
         return physics.Raycast({-5, 0, 0}, {1, 0, 0}, hit, 10.f, m, t) ? 1 : 0;
       }},
      {"line",
       [&](LayerMask m, TriggerQuery t) {
         return physics.Linecast({0, 5, 0}, {0, -5, 0}, m, t) ? 1 : 0;
       }},
      {"box sweep",
       [&](LayerMask m, TriggerQuery t) {
         RaycastHit hit;
         return physics.BoxCast({0, 6, 0}, {0.2f, 0.2f, 0.2f}, {0, -1, 0}, hit, 10.f, {}, m, t) ? 1 : 0;
       }},
  };
  for (const auto& [name, query] : queries) {
    SCOPED_TRACE(name);
    EXPECT_EQ(query(LayerBit(3), TriggerQuery::Collide), 1);
    EXPECT_EQ(query(LayerBit(5), TriggerQuery::Collide), 0);
    EXPECT_EQ(query(LayerBit(4), TriggerQuery::Ignore), 0);
    EXPECT_EQ(query(LayerBit(4), TriggerQuery::Collide), 1);
    // These three report hit or no hit, so with both layers in the mask they still give 1 where
    // the overlap queries count 2.
    const bool listsAll = std::string(name) != "ray" && std::string(name) != "line" && std::string(name) != "box sweep";
    EXPECT_EQ(query(LayerBit(3) | LayerBit(4), TriggerQuery::Collide), listsAll ? 2 : 1);
  }
  // Changes the default for queries that name no trigger choice; an explicit Collide must still
  // win over it.
  physics.SetQueriesHitTriggers(false);
  EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 1.f, LayerBit(4)));
  EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 1.f, LayerBit(4), TriggerQuery::Collide));
}

// Target selection as a game would do it: gather enemies by distance, then drop those with a wall
// in between. The enemy 4 units away is hidden, the one 6 units away is not.
TEST_F(PhysicsTest, NearerTargetBehindWallIsHiddenAndFartherOneInTheOpenIsSeen) {
  constexpr int kWall = 9;
  constexpr int kEnemy = 30;
  const Vec3 eye{0, 1, 0};
  // Spans x from 1.75 to 2.25 and y from -0.5 to 2.5, so it cuts the level line at y = 1 from the
  // eye to the nearer enemy.
  Place("wall", {2, 1, 0}, kWall).AddComponent<BoxCollider>(Vec3{0.5f, 3, 3});
  GameObject& nearer = Place("nearer", {4, 1, 0}, kEnemy);
  nearer.AddComponent<CapsuleCollider>(0.5f, 2.f);
  GameObject& farther = Place("farther", {-6, 1, 0}, kEnemy);
  farther.AddComponent<CapsuleCollider>(0.5f, 2.f);
  Step();

  std::vector<Collider*> found;
  physics.OverlapSphere(eye, 8.f, found, LayerBit(kEnemy), TriggerQuery::Ignore);
  ASSERT_EQ(found.size(), 2u);
  // The mask holds walls only: the line ends at the target's centre, so with the enemy layer in it
  // the target's own capsule would count as an obstacle.
  auto visible = [&](const GameObject& target) {
    return !physics.Linecast(eye, target.GetTransform().Position(), LayerBit(kWall), TriggerQuery::Ignore);
  };
  EXPECT_FALSE(visible(nearer));
  EXPECT_TRUE(visible(farther));

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(eye, {1, 0, 0}, hit, 10.f, LayerBit(kWall) | LayerBit(kEnemy)));
  // A tiny probe at the wall's centre touches nothing but the wall, which identifies the object
  // the ray must report ahead of the enemy behind it.
  EXPECT_EQ(&hit.collider->GetGameObject(), &physics.OverlapSphere({2, 1, 0}, 0.1f)[0]->GetGameObject());
  // The wall is centred at x = 2 and 0.5 thick, so its near face is at 2 - 0.25 = 1.75, facing
  // back along the ray.
  EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
}

// Queries of one frame share one sync; a layer change must still show at once
// (a unit that dies mid-frame leaves the enemy layer), and a new frame sees
// every move, including one of a child whose parent alone was moved.
TEST_F(PhysicsTest, QueriesSeeLayerChangesAtOnceAndMovesFromTheNextFrame) {
  GameObject& unit = Place("unit", {0, 0, 0}, 3);
  unit.AddComponent<SphereCollider>(0.5f);
  GameObject& carrier = Place("carrier", {10, 0, 0}, 0);
  // Sits at its parent's origin, so its world position is the carrier's; the carrier has no
  // collider of its own.
  GameObject& child = GameObject::Create("child", &carrier.GetTransform());
  child.SetLayer(3);
  child.AddComponent<SphereCollider>(0.5f);
  Step();
  ASSERT_TRUE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerBit(3)));

  unit.SetLayer(4);
  EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerBit(3)));
  EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerBit(4)));

  Step();
  EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerBit(4))) << "nothing moved: the shapes stay";
  carrier.GetTransform().SetPosition({20, 0, 0});
  // Ends the validity of this frame's sync, so the carrier's move shows in the next query without
  // a Step.
  physics.MarkTransformsChanged();
  EXPECT_TRUE(physics.CheckSphere({20, 0, 0}, 0.1f, LayerBit(3)));
  EXPECT_FALSE(physics.CheckSphere({10, 0, 0}, 0.1f, LayerBit(3)));
  unit.GetTransform().SetLocalPosition({5, 0, 0});
  Step();
  EXPECT_TRUE(physics.CheckSphere({5, 0, 0}, 0.1f, LayerBit(4)));
  EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerBit(4)));
}

// Only the transforms that changed are synced when the world knows them all;
// each kind of change must still reach the shapes: a collider switched off and
// on again mid-move, an object moved under another parent that then moves,
// and two colliders on one object.
TEST_F(PhysicsTest, CollidersFollowEveryKindOfMoveBetweenFrames) {
  GameObject& blinking = Place("blinking", {0, 0, 0}, 3);
  auto& blinkingCollider = blinking.AddComponent<SphereCollider>(0.5f);
  GameObject& carrier = Place("carrier", {10, 0, 0}, 0);
  GameObject& passenger = Place("passenger", {0, 0, 0}, 4);
  passenger.AddComponent<SphereCollider>(0.5f);
  GameObject& twin = Place("twin", {0, 0, -30}, 5);
  twin.AddComponent<SphereCollider>(0.5f);
  twin.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  Step();
  blinking.GetTransform().SetPosition({0.5f, 0, 0});
  Step();
  ASSERT_TRUE(physics.CheckSphere({0.5f, 0, 0}, 0.1f, LayerBit(3)));

  blinking.GetTransform().SetPosition({1, 0, 0});
  // Switching off and on within the frame of a move must neither lose that move nor stop the
  // collider from following later ones.
  blinkingCollider.SetEnabled(false);
  blinkingCollider.SetEnabled(true);
  Step();
  ASSERT_TRUE(physics.CheckSphere({1, 0, 0}, 0.1f, LayerBit(3)));
  // The old sphere around x = 1 ends at 1.5 and the probe below starts at 1.9, so a stale shape
  // cannot pass the check.
  blinking.GetTransform().SetPosition({2, 0, 0});
  Step();
  EXPECT_TRUE(physics.CheckSphere({2, 0, 0}, 0.1f, LayerBit(3))) << "the move after re-enabling is seen";

  // With false the local position is kept: local (0, 0, 0) under the carrier at x = 10 puts the
  // passenger at x = 10.
  passenger.GetTransform().SetParent(&carrier.GetTransform(), false);
  Step();
  EXPECT_TRUE(physics.CheckSphere({10, 0, 0}, 0.1f, LayerBit(4)));
  carrier.GetTransform().SetPosition({15, 0, 0});
  Step();
  EXPECT_TRUE(physics.CheckSphere({15, 0, 0}, 0.1f, LayerBit(4))) << "its new parent's move carries it";
  // With true the world position is kept, so the passenger stays at x = 15 while the carrier goes
  // on to 40.
  passenger.GetTransform().SetParent(nullptr, true);
  carrier.GetTransform().SetPosition({40, 0, 0});
  Step();
  EXPECT_TRUE(physics.CheckSphere({15, 0, 0}, 0.1f, LayerBit(4))) << "its old parent's no longer does";

  // One transform moves two colliders, and both must be found at the new place.
  twin.GetTransform().SetPosition({0, 0, -20});
  Step();
  std::vector<Collider*> found;
  physics.OverlapSphere({0, 0, -20}, 0.1f, found, LayerBit(5));
  EXPECT_EQ(found.size(), 2u);
}

// Queries filter on a copy of each slot's bounds, layer and trigger flag: a
// collider that takes over a freed slot must be found by its own values only.
TEST_F(PhysicsTest, ACollidersFreedSlotIsQueriedByItsNewcomersValues) {
  GameObject& leaving = Place("leaving", {0, 0, 0}, 6);
  auto& leavingCollider = leaving.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  leavingCollider.SetTrigger(true);
  Step();
  const int freedSlot = leavingCollider.WorldSlot();
  leavingCollider.SetEnabled(false);
  Step();  // the slot is free from here on
  GameObject& newcomer = Place("newcomer", {8, 0, 0}, 2);
  // Secures the premise: unless the newcomer really takes over the freed slot, the checks below
  // would prove nothing about leftover values.
  ASSERT_EQ(newcomer.AddComponent<SphereCollider>(0.5f).WorldSlot(), freedSlot);
  Step();
  for (const LayerMask mask : {LayerBit(6), LayerBit(2)}) {
    EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 0.1f, mask, TriggerQuery::Collide)) << "nothing stays where it left";
  }
  EXPECT_TRUE(physics.CheckSphere({8, 0, 0}, 0.1f, LayerBit(2), TriggerQuery::Ignore)) << "solid, on its own layer";
  EXPECT_FALSE(physics.CheckSphere({8, 0, 0}, 0.1f, LayerBit(6), TriggerQuery::Collide));
  // No Step follows, so the stored trigger flag must change along with the collider's own.
  newcomer.GetComponent<SphereCollider>()->SetTrigger(true);
  EXPECT_FALSE(physics.CheckSphere({8, 0, 0}, 0.1f, LayerBit(2), TriggerQuery::Ignore)) << "a trigger now";
  EXPECT_TRUE(physics.CheckSphere({8, 0, 0}, 0.1f, LayerBit(2), TriggerQuery::Collide));
}

// Ten spheres lie between x = 0 and 0.9, all within reach of each query, but the buffer holds
// four. The queries must return 4 and write nothing beyond it.
TEST_F(PhysicsTest, BufferQueriesStopAtTheBufferEnd) {
  for (int i = 0; i < 10; ++i)
    Place("unit", {static_cast<float>(i) * 0.1f, 0, 0}, 2).AddComponent<SphereCollider>(0.5f);
  Step();
  std::array<Collider*, 6> storage{};
  // The array's own address serves as a marker that equals no real collider; it is compared, never
  // dereferenced.
  Collider* const sentinel = reinterpret_cast<Collider*>(&storage);
  storage.fill(sentinel);
  // Covers elements 1 to 4 of the six, leaving a marker on either side to reveal a write before or
  // past the buffer.
  const std::span<Collider*> buffer(storage.data() + 1, 4);
  EXPECT_EQ(physics.OverlapSphereInto({0, 0, 0}, 2.f, buffer), 4);
  EXPECT_EQ(physics.OverlapCapsuleInto({0, -1, 0}, {0, 1, 0}, 2.f, buffer), 4);
  EXPECT_EQ(physics.OverlapBoxInto({0, 0, 0}, {2, 2, 2}, buffer), 4);
  EXPECT_EQ(storage.front(), sentinel);
  EXPECT_EQ(storage.back(), sentinel);
  for (Collider* c : buffer) EXPECT_NE(c, sentinel);
  EXPECT_EQ(physics.OverlapSphereInto({0, 0, 0}, 2.f, std::span<Collider*>()), 0);
}

// Logs events in order with the other object's tag, so one comparison checks the kind, the partner
// and the number of events.
struct TriggerLog : Component, ITriggerListener {
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.GetGameObject().Tag()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.GetGameObject().Tag()); }
  std::vector<std::string> events;
};

// Both partners carry a log, since each side of a pair must be told. The zone keeps its default
// tag, hence "Untagged" in the unit's log.
TEST_F(PhysicsTest, TriggerEnterAndExitFireOncePerPairAndOnDisable) {
  GameObject& zone = Place("zone", {0, 0, 0}, 7);
  zone.AddComponent<CapsuleCollider>(2.f, 2.f).SetTrigger(true);
  auto& zoneLog = zone.AddComponent<TriggerLog>();
  GameObject& unit = Place("unit", {10, 0, 0}, 2);
  unit.SetTag("TrooperUnit");
  unit.AddComponent<SphereCollider>(0.5f);
  auto& unitLog = unit.AddComponent<TriggerLog>();

  StepSeconds(0.1f);
  EXPECT_TRUE(zoneLog.events.empty());
  // Walks in by half units, a step floats hold exactly, so the last position is x = 0. The shapes
  // first meet near x = 2.5, the zone's radius 2 plus the unit's 0.5.
  for (float x = 10.f; x >= 0.f; x -= 0.5f) {
    unit.GetTransform().SetPosition({x, 0, 0});
    Step();
  }
  // Resting inside the zone must not repeat the enter event.
  StepSeconds(0.5f);
  EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter:TrooperUnit"}));
  EXPECT_EQ(unitLog.events, (std::vector<std::string>{"enter:Untagged"}));

  unit.GetTransform().SetPosition({10, 0, 0});
  StepSeconds(0.1f);
  unit.GetTransform().SetPosition({1, 0, 0});
  StepSeconds(0.1f);
  // Switching the collider off inside the zone must end the pair just as leaving it does.
  unit.GetComponent<SphereCollider>()->SetEnabled(false);
  StepSeconds(0.1f);
  EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter:TrooperUnit", "exit:TrooperUnit", "enter:TrooperUnit",
                                                      "exit:TrooperUnit"}));
  // The pair has already ended, so destroying the zone must not add another exit.
  GameObject::Destroy(zone);
  StepSeconds(0.1f);
  EXPECT_EQ(unitLog.events,
            (std::vector<std::string>{"enter:Untagged", "exit:Untagged", "enter:Untagged", "exit:Untagged"}));
}

struct LandingLog : Component, ICollisionListener {
  void OnCollisionEnter(const Collision& c) override { layers.push_back(c.otherLayer); }
  std::vector<int> layers;
};

TEST_F(PhysicsTest, FallingBodyReportsLandingOnThePlaneLayerAndKinematicHolds) {
  constexpr int kMainPlane = 13;
  // One unit high and centred at y = -0.5, so its top is at y = 0.
  Place("plane", {0, -0.5f, 0}, kMainPlane).AddComponent<BoxCollider>(Vec3{40, 1, 40});
  GameObject& block = Place("block", {0, 6, 0}, 0);
  block.AddComponent<BoxCollider>(Vec3{2, 2, 2});
  auto& body = block.AddComponent<RigidBody>(2.f);
  // Keeps the block level, so that it comes to rest on a face with its centre one half extent
  // above the plane, at y = 1.
  body.SetFreezeRotation(true);
  auto& log = block.AddComponent<LandingLog>();

  StepSeconds(0.5f);
  EXPECT_TRUE(log.layers.empty());
  EXPECT_LT(block.GetTransform().Position().y, 6.f);
  StepSeconds(3.f);
  // A single entry, although the block goes on touching the plane after it lands.
  EXPECT_EQ(log.layers, std::vector<int>{kMainPlane});
  EXPECT_NEAR(block.GetTransform().Position().y, 1.f, 0.1f);
  EXPECT_TRUE(physics.CheckSphere(block.GetTransform().Position(), 0.1f, LayerBit(0)));  // its collider followed

  // A kinematic body ignores gravity, so the block must hang exactly where it is put for the whole
  // second.
  body.SetKinematic(true);
  block.GetTransform().SetPosition({0, 4, 0});
  StepSeconds(1.f);
  EXPECT_FLOAT_EQ(block.GetTransform().Position().y, 4.f);
}

TEST_F(PhysicsTest, BoxSweepFindsTheNearestColliderBelow) {
  Place("low", {0, 0, 0}, 9).AddComponent<BoxCollider>(Vec3{4, 1, 4});
  Place("high", {0.5f, 5, 0}, 9).AddComponent<BoxCollider>(Vec3{1, 1, 1});
  Step();
  RaycastHit hit;
  // The sweep's underside starts at 10 - 1 = 9 and the high box's top is at 5.5, so it travels 3.5
  // before touching.
  ASSERT_TRUE(physics.BoxCast({0, 10, 0}, {1, 1, 1}, {0, -1, 0}, hit, 20.f, {}, LayerBit(9)));
  EXPECT_NEAR(hit.distance, 3.5f, 0.05f);
  EXPECT_NEAR(hit.normal.y, 1.f, 0.05f);
  // Covers x from 1.7 to 2.7: clear of the high box, which ends at 1, but over the low one, which
  // ends at 2. From 9.5 down to its top at 0.5 is 9.
  ASSERT_TRUE(physics.BoxCast({2.2f, 10, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit, 20.f, {}, LayerBit(9)));
  EXPECT_NEAR(hit.distance, 9.f, 0.05f);
  EXPECT_FALSE(physics.BoxCast({9, 10, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit, 20.f, {}, LayerBit(9)));
}

}  // namespace

namespace {

// Box queries against box colliders: face-to-face, corner-to-face after a
// turn, the gap an axis-aligned test would miss, and a box resting inside another.
TEST_F(PhysicsTest, BoxAgainstBoxOverlapsFollowTheTurnedShapes) {
  Place("crate", {0, 0, 0}, 2).AddComponent<BoxCollider>(Vec3{2, 2, 2});  // half extents 1
  struct Case {
    const char* name;
    Vec3 center;
    Vec3 half;
    Quat rotation;
    bool overlaps;
  };
  // A half extent of 1 turned by 45 degrees reaches 1.414. Along x, 2.3 - 1.414 = 0.886 is inside
  // the crate's face at 1, while 2.5 - 1.414 = 1.086 is not. The diagonal case overlaps on both x
  // and y, as 1.9 - 1.414 = 0.486, yet along the diagonal the centres are 2.687 apart and the
  // shapes cover only 1.414 + 1 = 2.414.
  const Case cases[] = {
      {"apart along x", {2.2f, 0, 0}, {1, 1, 1}, Quat{}, false},
      {"touching faces", {2.f, 0, 0}, {1, 1, 1}, Quat{}, true},
      {"turned corner reaches in", {2.3f, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0), true},
      {"turned corner stops short", {2.5f, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0), false},
      {"turned box off the corner, on the diagonal", {1.9f, 1.9f, 0}, {1, 1, 1}, Quat::Euler(0, 0, 45), false},
      {"small box inside", {0.2f, 0, 0}, {0.1f, 0.1f, 0.1f}, Quat::Euler(10, 20, 30), true},
      {"thin slab through the middle", {0, 0, 0}, {5, 0.05f, 5}, Quat{}, true},
  };
  // One place more than the single crate needs, so reporting it twice would show up as 2.
  std::array<Collider*, 2> buffer{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(physics.OverlapBoxInto(c.center, c.half, buffer, c.rotation, LayerBit(2)), c.overlaps ? 1 : 0);
  }
}

}  // namespace
