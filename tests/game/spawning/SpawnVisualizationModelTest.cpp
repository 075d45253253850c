/*
 * Checks the placement ghost that shows whether a card may be dropped at a spot. Its test is a
 * point while the collider size is zero and a capsule once a size is set. Show runs the test as
 * well as making the ghost visible, and the renderers are repainted only when the verdict changes,
 * so several tests depend on which verdict came before.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/SpawnVisualizationModel.h"
#include "tests/support/UnitFixture.h"

namespace {

class SpawnVisualizationModelTest : public testing_support::UnitFixture {
 protected:
  SpawnVisualizationModelTest() {
    engine::GameObject& model = Create("Ghost");
    // One renderer sits on a child and one on the root, so the count of 2 proves that both levels
    // are searched.
    engine::GameObject::Create("Body", &model.GetTransform()).AddComponent<engine::SpriteRenderer>();
    model.AddComponent<engine::SpriteRenderer>();
    ghost = &model.AddComponent<game::SpawnVisualizationModel>();
    ghost->Initialize(Card("Mine"));
  }
  // A solid block on the obstacle layer 9, centred at `position`.
  engine::GameObject& Block(engine::Vec3 position, bool trigger = false) {
    engine::GameObject& block = Create("Block");
    block.SetLayer(9);
    block.GetTransform().SetPosition(position);
    // A one metre cube reaches 0.5 from its centre; a block at height 0.5 therefore spans 0 to 1
    // and holds the tested point.
    block.AddComponent<engine::BoxCollider>(engine::Vec3{1.f, 1.f, 1.f}).SetTrigger(trigger);
    return block;
  }
  // Gathers the colours afresh from the object's renderers, without relying on the list the ghost
  // keeps.
  std::vector<engine::Color> Tints() {
    std::vector<engine::SpriteRenderer*> renderers;
    ghost->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    std::vector<engine::Color> tints;
    for (auto* r : renderers) tints.push_back(r->color);
    return tints;
  }
  const game::GlobalSettings& Global() { return game::SettingsLoader::GetSettings().Global; }

  game::SpawnVisualizationModel* ghost = nullptr;
};

TEST_F(SpawnVisualizationModelTest, StartsUnsureAndCollectsEveryRenderer) {
  EXPECT_FALSE(ghost->IsSpawnPossible());
  EXPECT_EQ(ghost->RendererCount(), 2u);
  EXPECT_EQ(ghost->colliderSize.Radius, 0.f);
  EXPECT_EQ(ghost->colliderSize.Height, 0.f);
}

TEST_F(SpawnVisualizationModelTest, APointHalfAMetreUpIsTestedAgainstObstaclesTriggersIncluded) {
  struct Case {
    engine::Vec3 block;
    bool trigger;
    bool possible;
  };
  const Case cases[] = {
      {{0.f, 0.5f, 0.f}, false, false},  // the point is inside
      {{0.f, 0.5f, 0.f}, true, false},   // triggers count
      {{3.f, 0.5f, 0.f}, false, true},   // beside it
      {{0.f, 2.5f, 0.f}, false, true},   // above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.block.x << "," << c.block.y << " trigger " << c.trigger);
    engine::GameObject& block = Block(c.block, c.trigger);
    ghost->Show();
    EXPECT_EQ(ghost->IsSpawnPossible(), c.possible);
    const engine::Color expected =
        c.possible ? Global().spawnVisualisationColor_canSpawn : Global().spawnVisualisationColor_cannotSpawn;
    if (c.possible) {  // a verdict that starts false is only painted when it changes
      for (const engine::Color& tint : Tints()) EXPECT_EQ(tint, expected);
    }
    engine::GameObject::Destroy(block);
    Step();
    // Puts the verdict back to false, so that a free spot in the next case is again a change and
    // gets painted.
    ghost->SetSpawnPossibility(false);
  }
}

TEST_F(SpawnVisualizationModelTest, TheCapsuleUsesTheColliderSize) {
  ghost->colliderSize = {0.5f, 3.f};
  Block({0.f, 3.2f, 0.f});  // reaches down to 2.7: inside a capsule from 1.0 up to 3.0 plus its cap
  ghost->Show();
  EXPECT_FALSE(ghost->IsSpawnPossible());
  // With no size the test is the point at 0.5 again, well below the block's underside at 2.7, so
  // the same block no longer matters.
  ghost->colliderSize = {};
  ghost->CheckAndAutoSetSpawnPossibility();
  EXPECT_TRUE(ghost->IsSpawnPossible());
}

TEST_F(SpawnVisualizationModelTest, AnUnchangedVerdictLeavesTheTintAlone) {
  ghost->Show();
  ASSERT_TRUE(ghost->IsSpawnPossible());
  auto* renderer = ghost->GetGameObject().GetComponent<engine::SpriteRenderer>();
  // Black is neither verdict's result but the test's own mark: a repaint during the second check
  // would overwrite it.
  renderer->color = engine::Color::Black();
  ghost->CheckAndAutoSetSpawnPossibility();
  EXPECT_EQ(renderer->color, engine::Color::Black());
}

TEST_F(SpawnVisualizationModelTest, HideAndShowSwitchTheGhost) {
  // A freshly made ghost is active, so hiding comes first to make the later Show a real switch.
  ghost->Hide();
  EXPECT_FALSE(ghost->GetGameObject().ActiveSelf());
  ghost->Show();
  EXPECT_TRUE(ghost->GetGameObject().ActiveSelf());
}

}  // namespace
