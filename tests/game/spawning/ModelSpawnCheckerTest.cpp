/*
 * Checks the component that decides whether a unit fits where its ghost stands and tints the
 * sprite to match. The fixture builds one ghost at the origin; the tests put blocks around it,
 * step the engine and compare the verdict with the sprite's colour. The last test turns the ghost
 * into a placed unit and probes it with a second ghost.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/ModelSpawnChecker.h"
#include "tests/support/UnitFixture.h"

namespace {

class ModelSpawnCheckerTest : public testing_support::UnitFixture {
 protected:
  ModelSpawnCheckerTest() {
    engine::GameObject& object = Create("Model");
    sprite = &object.AddComponent<engine::SpriteRenderer>();
    ghost = &object.AddComponent<game::ModelSpawnChecker>();
    // Radius first, then height; the distances in the tests below are worked out from these two
    // numbers.
    ghost->Initialize(0.5f, 2.f);
  }
  // The default cube reaches 0.1 from its centre, so a block at height 2.9 starts at 2.8, under
  // the capsule's top at 3, and one at 3.2 starts at 3.1, just clear of it.
  engine::GameObject& Block(engine::Vec3 centre, int layer, engine::Vec3 size = {0.2f, 0.2f, 0.2f}) {
    engine::GameObject& block = Create("Block");
    block.SetLayer(layer);
    block.GetTransform().SetPosition(centre);
    block.AddComponent<engine::BoxCollider>(size);
    return block;
  }
  const game::GlobalSettings& Global() { return game::SettingsLoader::GetSettings().Global; }

  engine::SpriteRenderer* sprite = nullptr;
  game::ModelSpawnChecker* ghost = nullptr;
};

// Radius 0.5, height 2: sphere centres 0.5 and 2.5 above the feet, so the test reaches 3.
TEST_F(ModelSpawnCheckerTest, TheCapsuleReachesOneDiameterAboveTheUnitOnTheDefaultLayers) {
  struct Case {
    engine::Vec3 block;
    int layer;
    bool free;
  };
  const Case cases[] = {
      {{0.f, 2.9f, 0.f}, 30, false},  // above the unit's height, inside the taller capsule
      {{0.f, 3.2f, 0.f}, 30, true},   // above it
      {{0.f, 1.f, 0.f}, 0, false},    // the default layer counts
      {{0.f, 1.f, 0.f}, 9, true},     // other layers do not
      {{0.8f, 1.f, 0.f}, 30, true},   // beside the radius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block at y " << c.block.y << " x " << c.block.x << " layer " << c.layer);
    engine::GameObject& block = Block(c.block, c.layer);
    Step();
    EXPECT_EQ(ghost->CheckSpawnPossibility(), c.free);
    EXPECT_EQ(sprite->color, c.free ? Global().spawnVisualisationColor_canSpawn : Global().spawnVisualisationColor_cannotSpawn);
    // The block is removed and the engine stepped before the next case, or it would still count in
    // that verdict.
    engine::GameObject::Destroy(block);
    Step();
  }
}

TEST_F(ModelSpawnCheckerTest, SetSpawnPossibilityTintsWithoutATest) {
  // This block would fail a real check, so a verdict of true shows that the setter takes the given
  // value as it is.
  Block({0.f, 1.f, 0.f}, 30);
  Step();
  ghost->SetSpawnPossibility(true);
  EXPECT_TRUE(ghost->CanSpawn());
  EXPECT_EQ(sprite->color, Global().spawnVisualisationColor_canSpawn);
  ghost->SetSpawnPossibility(false);
  EXPECT_EQ(sprite->color, Global().spawnVisualisationColor_cannotSpawn);
}

// A placed unit is a solid capsule of its size, white, and the checker is gone.
TEST_F(ModelSpawnCheckerTest, CreateColliderLeavesASolidWhiteUnitThatBlocksTheNextGhost) {
  // Starts from the blocked tint, so the white seen later must come from CreateCollider.
  ghost->SetSpawnPossibility(false);
  engine::GameObject& placed = ghost->GetGameObject();
  // Layer 30 is one the check counts, as the cases above show; on layer 9 the placed unit wouldn't
  // block.
  placed.SetLayer(30);
  ghost->CreateCollider();
  Step();
  EXPECT_EQ(placed.GetComponent<game::ModelSpawnChecker>(), nullptr);
  EXPECT_EQ(sprite->color, engine::Color::White());
  auto* capsule = placed.GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.5f);
  EXPECT_FLOAT_EQ(capsule->Height(), 2.f);

  engine::GameObject& next = Create("Next Model");
  // Two radii of 0.5 touch at a distance of 1, so 0.6 overlaps and 3 leaves a wide gap.
  next.GetTransform().SetPosition({0.6f, 0.f, 0.f});
  next.AddComponent<engine::SpriteRenderer>();
  auto& second = next.AddComponent<game::ModelSpawnChecker>();
  second.Initialize(0.5f, 2.f);
  Step();
  EXPECT_FALSE(second.CheckSpawnPossibility()) << "a ghost overlapping the placed unit is blocked";
  next.GetTransform().SetPosition({3.f, 0.f, 0.f});
  engine::PhysicsWorld::Find()->SyncTransforms();
  EXPECT_TRUE(second.CheckSpawnPossibility()) << "on free ground it is free";
}

}  // namespace
