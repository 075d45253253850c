/*
 * Loads every battle map in turn and compares what stands on it with itself after a half turn
 * about the world's vertical axis. Boxes, ore deposits and neutral points are collected into
 * lists, and each entry must find a partner in its own list; the kings and the formation roots are
 * compared as pairs. The counts are checked against the map's layout as well, because an empty
 * list would match itself. Small helpers reduce scene objects to positions, sizes and directions,
 * so the comparison itself is plain geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/BattleMaps.h"
#include "game/effects/LuckyBehaviour.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/spawning/OreDeposit.h"
#include "game/units/KingBehaviour.h"
#include "game/units/Unit.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using engine::Vec3;

// Each battle map must give both sides the same field: everything standing
// on it, turned half round about the centre, lands on its counterpart.
class BattleMapSymmetryTest : public testing_support::ContentSceneTest {
 protected:
  // Turns a point by 180 degrees about the origin: (5, 0, -8) becomes (-5, 0, 8), with the height
  // kept. Doing it twice gives the point back, so a search in one direction is enough. Because the
  // centre is the origin, it works for directions too.
  static Vec3 HalfTurn(Vec3 v) { return {-v.x, v.y, -v.z}; }
  static bool Near(Vec3 a, Vec3 b) { return (a - b).Length() < 1e-3f; }

  struct Box {
    Vec3 centre;
    Vec3 size;
    int layer;
    bool trigger;
    std::string name;
  };
  // The name is left out on purpose of the comparison, since partners may be named differently; it
  // serves only the failure message.
  static bool SameBox(const Box& a, const Box& b) {
    return Near(a.centre, b.centre) && Near(a.size, b.size) && a.layer == b.layer && a.trigger == b.trigger;
  }
  // Turns the box's size into world axes, so a 4 by 2 box turned by a quarter compares as 2 by 4.
  // A half turn only flips the signs of x and z, and taking absolute values removes that
  // difference, so a box and its partner give the same size.
  static Vec3 WorldSize(const engine::BoxCollider& box) {
    const Vec3 s = box.GetGameObject().GetTransform().Rotation() * box.Size();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  }
  // Units and lucky blocks come and go; the map is what stays.
  static bool CarriedByUnit(engine::GameObject& object) {
    // The search starts from the topmost parent, so a box counts as carried wherever it sits in
    // the unit's tree. It also means that a fixed part of the map must not share a root with a
    // unit, or it would drop out of the comparison.
    engine::Transform* root = &object.GetTransform();
    while (root->Parent()) root = root->Parent();
    const engine::GameObject& top = root->GetGameObject();
    return top.GetComponentInChildren<game::Unit>(true) || top.GetComponentInChildren<game::LuckyBehaviour>(true);
  }
  // Walls, borders, ground, spawn zones, ore triggers, the lucky block area:
  // every box not carried by a unit.
  std::vector<Box> StaticBoxes() {
    std::vector<Box> boxes;
    for (engine::BoxCollider* box : All<engine::BoxCollider>()) {
      if (CarriedByUnit(box->GetGameObject())) continue;
      boxes.push_back({box->WorldCenter(), WorldSize(*box), box->Layer(), box->IsTrigger(), box->GetGameObject().Name()});
    }
    return boxes;
  }
  // Takes the direct children only, in world coordinates. A missing root gives an empty list,
  // which the caller notices by comparing the count with the layout.
  std::vector<Vec3> ChildPositions(const std::string& rootName) {
    std::vector<Vec3> at;
    engine::GameObject* root = Find(rootName);
    if (!root) return at;
    for (std::size_t i = 0; i < root->GetTransform().ChildCount(); ++i) at.push_back(root->GetTransform().Child(i).Position());
    return at;
  }
  // A unit walks in world axes; where it faces is its model's turn.
  static Vec3 ModelForward(const game::KingBehaviour& king) {
    // The king may sit below its unit or above it, so the parents are searched first and then the
    // children. With no unit or no model the result is the zero vector.
    const game::Unit* unit = king.GetGameObject().GetComponentInParent<game::Unit>();
    if (!unit) unit = king.GetGameObject().GetComponentInChildren<game::Unit>(true);
    const engine::Transform* model = unit ? unit->model.Get() : nullptr;
    return model ? model->Rotation() * Vec3{0.f, 0.f, 1.f} : Vec3{};
  }
  static bool HasPoint(const std::vector<Vec3>& points, Vec3 p) {
    for (const Vec3& q : points) {
      if (Near(p, q)) return true;
    }
    return false;
  }
};

TEST_F(BattleMapSymmetryTest, EveryMapIsTheSameForBothSidesUnderAHalfTurn) {
  for (const game::BattleMapLayout& layout : game::BattleMaps::Layouts()) {
    SCOPED_TRACE(layout.sceneName);
    Load(layout.sceneName, 1);

    const std::vector<Box> boxes = StaticBoxes();
    // Guards against a scene that loaded with too little in it: the walls alone are not enough,
    // there must be more than four further boxes.
    EXPECT_GT(boxes.size(), layout.walls.size() + 4u);
    for (const Box& box : boxes) {
      // Size, layer and trigger flag are copied unchanged and only the centre is turned. A box at
      // the centre, such as a ground plate, is its own partner.
      Box turned = box;
      turned.centre = HalfTurn(box.centre);
      bool found = false;
      for (const Box& other : boxes) found = found || SameBox(turned, other);
      EXPECT_TRUE(found) << box.name << " at " << box.centre.x << "," << box.centre.z << " layer " << box.layer;
    }

    const std::vector<game::OreDeposit*> deposits = All<game::OreDeposit>();
    // The layout lists each pair of deposits once, and the scene holds one for each side.
    EXPECT_EQ(deposits.size(), 2u * layout.oreDeposits.size());
    for (const game::OreDeposit* deposit : deposits) {
      const Vec3 turned = HalfTurn(deposit->GetTransform().Position());
      bool found = false;
      for (const game::OreDeposit* other : deposits) {
        // The owners are 0 and 1, so 1 - owner is the opposing side. A deposit in the right place
        // but with the wrong owner is not a partner.
        found = found || (other->ownerFactionID == 1 - deposit->ownerFactionID && Near(other->GetTransform().Position(), turned));
      }
      EXPECT_TRUE(found) << "deposit of side " << deposit->ownerFactionID;
    }

    const std::vector<Vec3> points = ChildPositions("Neutral Points");
    EXPECT_EQ(points.size(), layout.neutralPoints.size());
    for (const Vec3& p : points) EXPECT_TRUE(HasPoint(points, HalfTurn(p))) << p.x << "," << p.z;

    // The kings, where they face, where their armies gather and where miners unload.
    const std::vector<game::KingBehaviour*> kings = All<game::KingBehaviour>();
    // This has to stop the test, because the next lines index both kings. Which of them comes
    // first does not matter, as the half turn is its own inverse.
    ASSERT_EQ(kings.size(), 2u);
    const game::KingBehaviour& a = *kings[0];
    const game::KingBehaviour& b = *kings[1];
    EXPECT_TRUE(Near(HalfTurn(a.GetTransform().Position()), b.GetTransform().Position()));
    const Vec3 forwardA = ModelForward(a);
    const Vec3 forwardB = ModelForward(b);
    EXPECT_TRUE(Near(HalfTurn(forwardA), forwardB)) << forwardA.x << "," << forwardA.z << " vs " << forwardB.x << "," << forwardB.z;
    // The points are dereferenced below, so a missing one ends the test here instead of crashing
    // it.
    ASSERT_TRUE(a.centerPoint.Get() && b.centerPoint.Get());
    EXPECT_TRUE(Near(HalfTurn(a.centerPoint->Position()), b.centerPoint->Position()));
    ASSERT_TRUE(a.GoldDeliveryPoint() && b.GoldDeliveryPoint());
    EXPECT_TRUE(Near(HalfTurn(a.GoldDeliveryPoint()->Position()), b.GoldDeliveryPoint()->Position()))
        << a.GoldDeliveryPoint()->Position().x << " vs " << b.GoldDeliveryPoint()->Position().x;

    // The opening formations stand about roots that are each other's half turn.
    const std::vector<game::FormationBuildSpawner*> spawners = All<game::FormationBuildSpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    ASSERT_TRUE(spawners[0]->PlayerUnitsRoot() && spawners[0]->BotUnitsRoot());
    EXPECT_TRUE(Near(HalfTurn(spawners[0]->PlayerUnitsRoot()->Position()), spawners[0]->BotUnitsRoot()->Position()));
  }
}

}  // namespace
