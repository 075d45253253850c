/*
 * Walks the whole roster, spawns one enemy of each kind and checks that the finished unit carries
 * the layer, parts and sizes its kind asks for. The kinds come from the roster itself, so a kind
 * added there is covered without a change here. Pointers are asserted before they are used, so the
 * first kind that lacks a part ends the whole test, and the trace names that kind.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/PathAgent.h"
#include "game/content/UnitKinds.h"
#include "game/content/UnitTemplates.h"
#include "game/units/Unit.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSideFormer.h"
#include "tests/support/UnitFixture.h"

namespace {

using testing_support::LogCapture;

class UnitTemplatesTest : public testing_support::UnitFixture {};

TEST_F(UnitTemplatesTest, EveryRosterKindSpawnsOnItsFactionsLayerWithItsParts) {
  for (const game::UnitKind& kind : game::UnitKinds()) {
    SCOPED_TRACE(kind.key);
    ASSERT_TRUE(engine::Resources::HasTemplate(game::UnitTemplatePath(kind.key)));
    game::Unit* unit = Spawn(kind.key, Enemy(), {2.f, 0.f, 3.f});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->UnitKeyWord(), kind.key);
    EXPECT_EQ(unit->GetFaction(), &Enemy());
    EXPECT_EQ(unit->GetGameObject().Layer(), kEnemyLayer);
    ASSERT_NE(unit->GetTransform().Parent(), nullptr);
    EXPECT_EQ(unit->GetTransform().Parent()->GetGameObject().Layer(), kEnemyLayer);
    ASSERT_NE(unit->Health(), nullptr);
    EXPECT_GT(unit->Health()->MaxHP(), 0.f);
    ASSERT_NE(unit->SideFormer(), nullptr);
    EXPECT_EQ(unit->SideFormer()->FactionIndex(), 1);
    ASSERT_NE(unit->Model(), nullptr);
    ASSERT_NE(unit->FollowHandler(), nullptr);
    auto* collider = unit->GetGameObject().GetComponent<engine::CharacterCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->Radius(), kind.colliderRadius);
    // Checked in both directions: a kind that walks must have a path agent, and a kind that does
    // not must have none.
    EXPECT_EQ(unit->GetGameObject().GetComponent<engine::PathAgent>() != nullptr, kind.Walks());
    EXPECT_EQ(Enemy().GetUnitByTransform(unit->GetTransform()), unit);
  }
}

}  // namespace
