/*
 * Checks how an object pool preloads sleeping copies, wakes them on spawn, takes them back and
 * reuses them. The fixture's template gives each copy a Life component, whose counters show which
 * callbacks ran and how often.
 */
#include <gtest/gtest.h>

#include "engine/pool/IPoolable.h"
#include "engine/pool/ObjectPool.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Life : Component, IPoolable {
  int awakes = 0;
  int spawns = 0;
  int despawns = 0;
  void Awake() override { ++awakes; }
  void OnSpawned() override { ++spawns; }
  void OnDespawned() override { ++despawns; }
};

class ObjectPoolTest : public TestWorld {
 protected:
  ObjectPool& pool = Create("pool").AddComponent<ObjectPool>();
  ObjectPoolTest() {
    // The builder runs for each new copy; the copies come from here, so the template must be set
    // before any Preload or Spawn.
    pool.SetTemplate(std::make_shared<Template>(Template{"Thing", [](GameObject& o) { o.AddComponent<Life>(); }}));
  }
};

TEST_F(ObjectPoolTest, PreloadMakesSleepingCopies) {
  pool.AddPreloadCount(10);
  pool.AddPreloadCount(10);
  pool.Preload();
  EXPECT_EQ(pool.TotalCount(), 20u);
  EXPECT_EQ(pool.FreeCount(), 20u);
  std::vector<Life*> lives;
  // The copies are children of the pool's object, and the true argument includes inactive ones;
  // without it the sleeping copies would be missed.
  pool.GetGameObject().GetComponentsInChildren<Life>(lives, true);
  ASSERT_EQ(lives.size(), 20u);
  for (Life* l : lives) EXPECT_EQ(l->awakes, 0) << "preloaded copies stay asleep until first spawned";
}

TEST_F(ObjectPoolTest, SpawnActivatesAtPoseAndDespawnKeepsForReuse) {
  pool.SetPreloadCount(1);
  pool.Preload();
  Quat turned = Quat::Euler(0, 90, 0);
  GameObject* a = pool.Spawn({3, 0, 4}, turned);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_NEAR(a->GetTransform().Position().x, 3.f, 1e-5f);
  EXPECT_NEAR(Quat::Angle(a->GetTransform().Rotation(), turned), 0.f, 1e-3f);
  Life* life = a->GetComponent<Life>();
  EXPECT_EQ(life->awakes, 1);
  EXPECT_EQ(life->spawns, 1);

  // Needs no pool argument: the owner is found from the object itself.
  EXPECT_TRUE(ObjectPool::DespawnToOwner(*a));
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_EQ(life->despawns, 1);
  EXPECT_TRUE(pool.Despawn(*a)) << "a second return is harmless";
  // Still 1: the second return succeeds without another callback.
  EXPECT_EQ(life->despawns, 1);

  GameObject* b = pool.Spawn({0, 0, 0}, Quat::Identity());
  EXPECT_EQ(b, a) << "the returned copy is reused";
  EXPECT_EQ(life->awakes, 1);
  EXPECT_EQ(life->spawns, 2);
  // The only copy is in use, so a second one is made.
  GameObject* c = pool.Spawn({0, 0, 0}, Quat::Identity());
  EXPECT_NE(c, a) << "an empty pool grows";
  EXPECT_EQ(pool.TotalCount(), 2u);
}

TEST_F(ObjectPoolTest, ForeignObjectsAndMissingTemplatesAreRefused) {
  testing_support::LogCapture log;
  GameObject& stranger = Create("stranger");
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_FALSE(ObjectPool::DespawnToOwner(stranger));
  ObjectPool& empty = Create("empty").AddComponent<ObjectPool>();
  EXPECT_EQ(empty.Spawn({}, Quat::Identity()), nullptr);
  // Three calls are refused, but just two errors are logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
