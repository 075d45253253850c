/*
 * Runs the target searches against units spawned on a simulated field: the nearest visible enemy,
 * the most wounded visible ally, a lookup by kind of unit and the attack range check. A searching
 * test spawns its units through the fixture, calls Ready, builds a detector on one unit and
 * compares the result of Look or Kind with the one it expects. Both helpers start from a sentinel
 * object, so a search that leaves its output untouched is noticed. Cases that share a test are
 * kept apart by deactivating their objects or by spacing them wider than the detection radius.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/ClosestTargetDetector.h"
#include "game/units/LowHPTargetDetector.h"
#include "tests/game/movement/MovementFixture.h"

namespace movement_tests {
namespace {

using engine::Vec3;
using game::ClosestTargetDetector;
using game::LowHPTargetDetector;
using game::TargetDetector;
using game::TargetType;
using testing_support::LogCapture;

// The values are the attack range, the detection radius and the side to search. The range is taken
// from the edge of the owner, so the 1.5 here becomes 2 for an owner of radius 0.5.
constexpr TargetDetector::Setup kFighter{1.5f, 10.f, TargetType::Enemies};
constexpr TargetDetector::Setup kHealer{3.f, 10.f, TargetType::Allies};

class TargetDetectorTest : public MovementTest {
 protected:
  // Starting from the sentinel's transform tells "nothing written" apart from "nothing found". The
  // flag and the pointer must agree, so a failed search has to write null and not merely return
  // false.
  engine::Transform* Look(TargetDetector& detector) {
    engine::Transform* found = &sentinel.GetTransform();  // must be overwritten
    const bool any = detector.LookForTarget(found);
    EXPECT_EQ(any, found != nullptr);
    return found;
  }
  // Works as Look does, but for the search by unit keys, which yields a unit instead of a
  // transform.
  game::Unit* Kind(TargetDetector& detector, const std::vector<std::string>& names) {
    game::Unit* found = &sentinelUnit;  // must be overwritten
    const bool any = detector.IsUnitInDetectionRadius(names, found);
    EXPECT_EQ(any, found != nullptr);
    return found;
  }
  // LookForTarget answers with a transform, so the tests compare its address with the one returned
  // here.
  static engine::Transform* Body(const TestUnit& u) { return &u.unit->GetTransform(); }
  // Takes a case's objects off the field.
  static void Clear(const std::vector<engine::GameObject*>& objects) {
    // The cases of a test share one field, so a unit or wall left active would still count in the
    // cases that follow.
    for (engine::GameObject* o : objects) o->SetActive(false);
  }

  // These two must stay in this order: members are initialised as declared, and the unit is added
  // to the object created just before it.
  engine::GameObject& sentinel = Create("Sentinel");
  game::Unit& sentinelUnit = sentinel.AddComponent<game::Unit>();

  // Which of two colliders the overlap query around `at` lists later.
  engine::Collider* ListedLater(Vec3 at, float radius, engine::LayerMask mask, engine::Collider* a,
                                engine::Collider* b) {
    // The query has to use the same centre, radius and mask as the detector under test, or the
    // order found here says nothing about its search. A collider missing from the list would sit
    // at end() and compare as the later one, which is why both are expected to be present.
    std::vector<engine::Collider*> hits = physics.OverlapSphere(at, radius, mask, engine::TriggerQuery::Ignore);
    const auto ia = std::find(hits.begin(), hits.end(), a);
    const auto ib = std::find(hits.begin(), hits.end(), b);
    EXPECT_NE(ia, hits.end());
    EXPECT_NE(ib, hits.end());
    return ia > ib ? a : b;
  }

  // A tie case is tried with the searcher's model facing north and turned half
  // round, each with the expected one spawned first and last, every try at a
  // place of its own along z.
  struct TieTry {
    Vec3 centre;
    float sign;  // -1 when turned: the case's offsets turn with the searcher
    bool turned;
    bool takenFirst;
  };
  // Runs four tries: facing north, then south, each with the taken one spawned first and then
  // last. The z position carries over from one case to the next within a test. With a spacing of
  // 20 the first case uses -40, -20, 0 and 20, and the second starts at 40.
  template <typename Try>
  void ForEachFacingAndSpawnOrder(const char* name, float spacing, Try run) {
    for (bool turned : {false, true}) {
      for (bool takenFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << name << (turned ? ", facing south" : ", facing north")
                                        << (takenFirst ? ", taken spawned first" : ", other spawned first"));
        // Half a turn maps an offset {x, z} to {-x, -z}, so a single factor of -1 keeps a spot in
        // the same place relative to the turned model.
        run(TieTry{{0.f, 0.f, m_tieZ}, turned ? -1.f : 1.f, turned, takenFirst});
        m_tieZ += spacing;
      }
    }
  }

 private:
  float m_tieZ = -40.f;
};

// With Enemies in the setup the expected mask is the red faction's enemy layers, with Allies its
// ally layers. The attack range is kept squared, so it can be compared with squared distances
// without a root.
TEST_F(TargetDetectorTest, SetupFollowsTheAttackTheFactionAndTheColliderRadius) {
  TestUnit owner = Spawn(red, {0, 0, 0});
  ClosestTargetDetector fighter(*owner.unit, kFighter);
  EXPECT_EQ(fighter.WhoIsTarget(), red.EnemiesLayers);
  EXPECT_EQ(fighter.ObstacleLayer(), 66048u);
  EXPECT_FLOAT_EQ(fighter.DetectionRadius(), 10.f);
  EXPECT_FLOAT_EQ(fighter.AttackRangePow2(), 4.f);  // (1.5 + 0.5)^2
  LowHPTargetDetector healer(*owner.unit, kHealer);
  EXPECT_EQ(healer.WhoIsTarget(), red.AlliesLayers);
}

// Enemies: a near one at 3 (east) and a far one at 6 (south); the wall, when
// there is one, stands between the owner and the near one only.
TEST_F(TargetDetectorTest, NearestVisibleEnemyIsTaken) {
  struct Case {
    const char* name;
    int wallLayer;  // -1: no wall
    bool trigger;
    // Adds a second wall on the same layer, so it only makes sense together with a wallLayer of 0
    // or more.
    bool wallHidesFar;
    const char* expected;  // "near", "far" or "none"
  };
  const Case cases[] = {
      {"open field", -1, false, false, "near"},
      {"wall on the obstacle layer", kObstacles, false, false, "far"},
      {"wall on the raycast-ignoring obstacle layer", kObstaclesIgnoreRaycast, false, false, "far"},
      {"a trigger does not hide", kObstacles, true, false, "near"},
      {"a wall on another layer does not hide", 12, false, false, "near"},
      {"every enemy behind walls", kObstacles, false, true, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestUnit owner = Spawn(red, {0.f, 0.f, 0.f});
    TestUnit ally = Spawn(red, {1.f, 0.f, 0.f});  // nearer still, but not a target
    TestUnit nearOne = Spawn(blue, {3.f, 0.f, 0.f});
    TestUnit farOne = Spawn(blue, {0.f, 0.f, -6.f});
    // It stands 11 away against a detection radius of 10. No wall is ever placed on this side, so
    // in the last case distance alone keeps it from being found.
    TestUnit outOfSight = Spawn(blue, {-11.f, 0.f, 0.f});  // beyond the view range
    std::vector<engine::GameObject*> placed{owner.root, ally.root, nearOne.root, farOne.root, outOfSight.root};
    // The wall is centred halfway to the near enemy at x = 3. The line to the far one runs along z
    // and does not cross it.
    if (c.wallLayer >= 0) placed.push_back(&Wall({1.5f, 1.f, 0.f}, {0.4f, 2.f, 2.f}, c.wallLayer, c.trigger));
    if (c.wallHidesFar) placed.push_back(&Wall({0.f, 1.f, -3.f}, {2.f, 2.f, 0.4f}, c.wallLayer));
    Ready();
    ClosestTargetDetector detector(*owner.unit, kFighter);
    const std::string expected = c.expected;
    // The name "none" falls through to null, which is what Look returns when the search fails.
    engine::Transform* want = expected == "near" ? Body(nearOne) : expected == "far" ? Body(farOne) : nullptr;
    EXPECT_EQ(Look(detector), want);
    Clear(placed);
  }
}

// Of two enemies at the same distance the one to the searcher's own right is
// taken, then the one ahead, whatever order the overlap lists them in (it
// lists by the field's grid, which two armies facing each other see turned
// round). Each case is tried with the searcher's model facing north and
// turned half round (east and west, north and south swapped; the unit's own
// transform keeps facing north, as spawned), with either enemy spawned first.
TEST_F(TargetDetectorTest, OfTwoEnemiesAtTheSameDistanceTheOneOnItsRightThenAheadIsTaken) {
  // Both spots of a case are equally far from the searcher: {3, 4} and {4, -3} each lie 5 away.
  // The last case sets the two rules against each other: the other enemy is further ahead, yet the
  // one to the right has to win.
  struct Case {
    const char* name;
    Vec3 taken;
    Vec3 other;
  };
  const Case cases[] = {
      {"east and west: the east, on its right", {3.f, 0.f, 0.f}, {-3.f, 0.f, 0.f}},
      {"ahead and behind: the one ahead", {0.f, 0.f, 4.f}, {0.f, 0.f, -4.f}},
      {"ahead-right and behind-right: ahead", {3.f, 0.f, 4.f}, {3.f, 0.f, -4.f}},
      {"behind-right and ahead-left: right", {4.f, 0.f, -3.f}, {-3.f, 0.f, 4.f}},
  };
  for (const Case& c : cases) {
    ForEachFacingAndSpawnOrder(c.name, 20.f, [&](const TieTry& t) {
      // In the last case turned round, {4, -3} becomes {-4, 3}. The model then faces south with
      // west on its right, so the spot is still 4 to the right and 3 behind.
      const Vec3 taken{c.taken.x * t.sign, 0.f, c.taken.z * t.sign};
      const Vec3 other{c.other.x * t.sign, 0.f, c.other.z * t.sign};
      TestUnit owner = Spawn(red, t.centre);
      // Only the model turns. A tie-break that read the unit's own transform would pass the tries
      // facing north and fail those facing south.
      owner.model->SetRotation(engine::Quat::Euler({0.f, t.turned ? 180.f : 0.f, 0.f}));
      // The unit a is spawned before b in every try. The flag decides which of them stands on the
      // winning spot, and the same flag picks the expected body below.
      TestUnit a = Spawn(blue, t.centre + (t.takenFirst ? taken : other));
      TestUnit b = Spawn(blue, t.centre + (t.takenFirst ? other : taken));
      Ready();
      ClosestTargetDetector detector(*owner.unit, kFighter);
      EXPECT_EQ(Look(detector), t.takenFirst ? Body(a) : Body(b));
      Clear({owner.root, a.root, b.root});
    });
  }
}

// Two enemies on the very same spot: the one the overlap lists later.
TEST_F(TargetDetectorTest, OfTwoEnemiesOnOneSpotTheOneListedLaterIsTaken) {
  // On one spot neither distance nor direction can separate the two, so only the order of the
  // overlap list is left to decide.
  TestUnit owner = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit first = Spawn(blue, {3.f, 0.f, 2.f});
  TestUnit second = Spawn(blue, {3.f, 0.f, 2.f});
  Ready();
  ClosestTargetDetector detector(*owner.unit, kFighter);
  engine::Collider* later = ListedLater(owner.Position(), 10.f, red.EnemiesLayers, first.collider, second.collider);
  EXPECT_EQ(Look(detector), &later->GetTransform());
  // With the winner's collider disabled the same detector must fall back to the other enemy. This
  // shows that the first result was a choice between two candidates and not the only hit.
  later->SetEnabled(false);
  EXPECT_EQ(Look(detector), later == first.collider ? Body(second) : Body(first)) << "and the other is a candidate too";
}

TEST_F(TargetDetectorTest, DeadEnemiesAreNeverFound) {
  TestUnit owner = Spawn(red, {0, 0, 0});
  TestUnit enemy = Spawn(blue, {3, 0, 0});
  Ready();
  ClosestTargetDetector detector(*owner.unit, kFighter);
  // Finding the enemy alive first proves that it is in range and in view, so the null after Kill
  // can only come from its death.
  ASSERT_EQ(Look(detector), Body(enemy));
  enemy.Kill();
  EXPECT_EQ(Look(detector), nullptr);
}

// Health is out of 10 here, so the ratios are 0.5 for the weak ally and 0.7 for the wounded one.
// The healer competes with its own ratio: at 0.9 it loses to both, at 0.3 it wins.
TEST_F(TargetDetectorTest, HealerTakesTheLowestHealthRatioItMaySee) {
  struct Case {
    const char* name;
    float own;        // the healer's health ratio
    bool wallOnWeak;  // hides the weakest ally
    const char* expected;
  };
  const Case cases[] = {
      {"weakest ally, though farthest", 0.9f, false, "weak"},
      {"weakest ally hidden: the next", 0.9f, true, "wounded"},
      {"the healer itself when it is the weakest", 0.3f, false, "self"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference points into the array, so the subtraction gives the case's index and the rows
    // lie at z = -20, 0 and 20. Nothing is cleared between cases; the gap of 20 keeps earlier
    // units outside the detection radius of 10.
    const float z = static_cast<float>(&c - cases) * 20.f - 20.f;
    UnitOptions self;
    self.key = "Healer";
    self.health = 10.f * c.own;
    TestUnit healer = Spawn(red, {0.f, 0.f, z}, self);
    UnitOptions weak;
    weak.health = 5.f;
    TestUnit weakAlly = Spawn(red, {7.f, 0.f, z}, weak);
    UnitOptions wounded;
    wounded.health = 7.f;
    TestUnit woundedAlly = Spawn(red, {-4.f, 0.f, z}, wounded);
    Spawn(red, {1.f, 0.f, z});  // full health, nearest
    UnitOptions weakEnemy;
    weakEnemy.health = 1.f;
    // At a ratio of 0.1 this is the weakest unit near the healer, so it would be taken if the
    // search did not keep to allies.
    Spawn(blue, {0.f, 0.f, z + 2.f}, weakEnemy);
    // Stands between the healer and the weak ally at x = 7. The wounded ally is on the opposite
    // side and stays visible.
    if (c.wallOnWeak) Wall({4.f, 1.f, z}, {0.4f, 2.f, 2.f});
    Ready();
    LowHPTargetDetector detector(*healer.unit, kHealer);
    const std::string expected = c.expected;
    engine::Transform* want = expected == "weak"      ? Body(weakAlly)
                              : expected == "wounded" ? Body(woundedAlly)
                                                      : Body(healer);
    EXPECT_EQ(Look(detector), want);
  }
}

// Units spawned without options have full health. Such allies are no targets for a healer, and
// neither is the healer itself, so the search ends with null and not with the nearest unit.
TEST_F(TargetDetectorTest, HealerAmongTheHealthyFindsNothing) {
  TestUnit healer = Spawn(red, {0, 0, 0});
  Spawn(red, {2, 0, 0});
  Spawn(red, {-2, 0, 0});
  Ready();
  LowHPTargetDetector detector(*healer.unit, kHealer);
  EXPECT_EQ(Look(detector), nullptr);
}

// Equally wounded allies: the nearer, then the one on the healer's right,
// however the overlap lists them; the healer itself comes first of all.
TEST_F(TargetDetectorTest, HealerTieTakesTheNearerThenTheOneOnItsRight) {
  struct Case {
    const char* name;
    float ownHealth;
    Vec3 taken;  // "self" when zero
    Vec3 other;
  };
  // The first case puts the farther ally on the right, so distance must be weighed before side. In
  // the first two cases the healer has full health and drops out; in the third it ties at 4 with
  // an ally.
  const Case cases[] = {
      {"the nearer, though listed first or last", 10.f, {-2.f, 0.f, 0.f}, {5.f, 0.f, 0.f}},
      {"as near: the one on its right", 10.f, {3.f, 0.f, 0.f}, {-3.f, 0.f, 0.f}},
      {"the healer itself as wounded: itself", 4.f, {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}},
  };
  UnitOptions hurt;
  hurt.health = 4.f;
  for (const Case& c : cases) {
    ForEachFacingAndSpawnOrder(c.name, 15.f, [&](const TieTry& t) {
      const bool self = c.taken.SqrLength() == 0.f;
      UnitOptions own;
      own.health = c.ownHealth;
      TestUnit healer = Spawn(red, t.centre, own);
      healer.model->SetRotation(engine::Quat::Euler({0.f, t.turned ? 180.f : 0.f, 0.f}));
      std::vector<engine::GameObject*> placed{healer.root};
      // The healer is the expected target until the loop below spawns an ally on the winning spot.
      // In the self case that never happens.
      engine::Transform* want = Body(healer);
      std::vector<Vec3> spots{c.other};
      // The position in the list is the spawn order. In the self case only the other ally is
      // listed, so the spawn order makes no difference there.
      if (!self) spots.insert(t.takenFirst ? spots.begin() : spots.end(), c.taken);
      for (const Vec3& spot : spots) {
        TestUnit ally = Spawn(red, t.centre + spot * t.sign, hurt);
        placed.push_back(ally.root);
        // The spots are unscaled copies of the case's own values, so comparing the floats exactly
        // is reliable.
        if (!self && spot.x == c.taken.x && spot.z == c.taken.z) want = Body(ally);
      }
      Ready();
      LowHPTargetDetector detector(*healer.unit, kHealer);
      EXPECT_EQ(Look(detector), want);
      Clear(placed);
    });
  }
}

// The stray collider sits on an ally layer at distance 2, within reach of the search but with no
// unit to read health from. It must be logged with its object's name as context and skipped,
// leaving the hurt ally as the result.
TEST_F(TargetDetectorTest, HealerReportsAColliderWithoutAUnitAndGoesOn) {
  TestUnit healer = Spawn(red, {0, 0, 0});
  UnitOptions hurt;
  hurt.health = 2.f;
  TestUnit ally = Spawn(red, {3, 0, 0}, hurt);
  engine::GameObject& stray = Create("Stray");
  stray.SetLayer(kRedLayer);
  stray.GetTransform().SetPosition({-2, 0, 0});
  stray.AddComponent<engine::BoxCollider>();
  Ready();
  LowHPTargetDetector detector(*healer.unit, kHealer);
  LogCapture log;
  EXPECT_EQ(Look(detector), Body(ally));
  EXPECT_TRUE(log.Contains("Collider on layer 20 doesn't have \"Unit\" script"));
  EXPECT_EQ(log.Records().back().context, "Stray");
}

TEST_F(TargetDetectorTest, KindSearchTakesTheNearestVisibleUnitOfTheGivenKinds) {
  UnitOptions archer;
  archer.key = "Archer";
  UnitOptions swordsman;
  swordsman.key = "Swordsman";
  TestUnit owner = Spawn(red, {0, 0, 0});
  TestUnit sword = Spawn(blue, {2, 0, 0}, swordsman);
  TestUnit nearArcher = Spawn(blue, {0, 0, 5}, archer);
  TestUnit farArcher = Spawn(blue, {-7, 0, 0}, archer);
  Spawn(red, {1, 0, 0}, archer);  // an ally of the kind is no target
  Ready();
  ClosestTargetDetector detector(*owner.unit, kFighter);
  EXPECT_EQ(Kind(detector, {"Archer"}), nearArcher.unit);
  // The order of the names carries no priority: the swordsman at 2 beats the archer at 5 although
  // "Archer" is named first.
  EXPECT_EQ(Kind(detector, {"Archer", "Swordsman"}), sword.unit);
  EXPECT_EQ(Kind(detector, {"Dog"}), nullptr);
  Wall({0.f, 1.f, 2.5f}, {2.f, 2.f, 0.4f});
  // Ready is called again so that the wall added after the first searches takes part in the next
  // one.
  Ready();
  EXPECT_EQ(Kind(detector, {"Archer"}), farArcher.unit) << "the nearer archer is behind a wall";
}

// The unregistered archer is the nearer one, at 2 against 5. Returning the farther one proves that
// the search goes on after the report instead of stopping at it.
TEST_F(TargetDetectorTest, KindSearchReportsUnregisteredUnitsAndGoesOn) {
  UnitOptions stranger;
  stranger.key = "Archer";
  stranger.registered = false;
  UnitOptions archer;
  archer.key = "Archer";
  TestUnit owner = Spawn(red, {0, 0, 0});
  TestUnit unknown = Spawn(blue, {2, 0, 0}, stranger);
  TestUnit known = Spawn(blue, {5, 0, 0}, archer);
  Ready();
  ClosestTargetDetector detector(*owner.unit, kFighter);
  LogCapture log;
  EXPECT_EQ(Kind(detector, {"Archer"}), known.unit);
  EXPECT_TRUE(log.Contains("Cant find unit"));
  EXPECT_EQ(log.Records().back().context, unknown.unit->Name());
}

TEST_F(TargetDetectorTest, KindSearchTieTakesTheUnitAheadOfTheSearcher) {
  UnitOptions archer;
  archer.key = "Archer";
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "facing south" : "facing north");
    const float sign = turned ? -1.f : 1.f;
    // The two facings are tried 40 apart, well beyond the detection radius.
    const Vec3 centre{turned ? 20.f : -20.f, 0.f, 0.f};
    TestUnit owner = Spawn(red, centre);
    owner.model->SetRotation(engine::Quat::Euler({0.f, turned ? 180.f : 0.f, 0.f}));
    // The unit behind is spawned first in both tries, and the sign keeps it at the searcher's
    // back: at z = -4 facing north and at z = 4 facing south.
    TestUnit behind = Spawn(blue, centre + Vec3{0, 0, -4} * sign, archer);
    TestUnit ahead = Spawn(blue, centre + Vec3{0, 0, 4} * sign, archer);
    Ready();
    ClosestTargetDetector detector(*owner.unit, kFighter);
    EXPECT_EQ(Kind(detector, {"Archer"}), ahead.unit);
    Clear({owner.root, behind.root, ahead.root});
  }
}

// Range 1.5 plus the attacker's radius 0.5: (2)^2 = 4, plus the target's radius squared.
TEST_F(TargetDetectorTest, AttackRangeCountsBothCollidersRadii) {
  // The limit is inclusive. For radius 1 it is 4 + 1 = 5: the offset {2, 1} gives exactly 5, while
  // {2, 1.01} gives 5.0201 and fails. For radius 0.5 it is 4.25, which lies between 2.06 squared
  // (4.2436) and 2.07 squared (4.2849).
  struct Case {
    const char* name;
    Vec3 offset;
    float radius;  // of the target; 0: a target without a mover
    bool inRange;
  };
  const Case cases[] = {
      {"exactly at the limit, radius 1", {2.f, 0.f, 1.f}, 1.f, true},
      {"just beyond, radius 1", {2.f, 0.f, 1.01f}, 1.f, false},
      {"exactly at the limit, no mover", {2.f, 0.f, 0.f}, 0.f, true},
      {"just beyond, no mover", {2.01f, 0.f, 0.f}, 0.f, false},
      {"radius 0.5 inside", {0.f, 0.f, 2.06f}, 0.5f, true},
      {"radius 0.5 outside", {0.f, 0.f, 2.07f}, 0.5f, false},
  };
  TestUnit owner = Spawn(red, {0, 0, 0});
  ClosestTargetDetector detector(*owner.unit, kFighter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitOptions options;
    // A target without a mover adds nothing to the limit, which stays at 4 even though the radius
    // option is filled with 0.5.
    options.withMover = c.radius > 0.f;
    options.radius = c.radius > 0.f ? c.radius : 0.5f;
    options.registered = false;
    TestUnit target = Spawn(blue, owner.Position() + c.offset, options);
    EXPECT_EQ(detector.IsThisTargetInAttackRange(*target.unit), c.inRange);
    target.root->SetActive(false);
  }
  EXPECT_TRUE(detector.IsThisTargetInAttackRange(*owner.unit)) << "a unit is always in its own range";
  // The cast selects the overload that takes a pointer; a null target counts as out of range.
  EXPECT_FALSE(detector.IsThisTargetInAttackRange(static_cast<const game::Unit*>(nullptr)));
}

TEST_F(TargetDetectorTest, DetectorWithoutAnAttackLogsAndFindsNothing) {
  TestUnit owner = Spawn(red, {0, 0, 0});
  Spawn(blue, {2, 0, 0});
  Ready();
  // Capturing starts before the detector is built because the message is logged during
  // construction. The later search must fail even with an enemy only 2 away.
  LogCapture log;
  ClosestTargetDetector detector(*owner.unit);
  EXPECT_TRUE(log.Contains("Target detector made for a unit without an attack"));
  EXPECT_EQ(Look(detector), nullptr);
}

}  // namespace
}  // namespace movement_tests
