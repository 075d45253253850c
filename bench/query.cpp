// Target-search cost: a radius-8 sphere overlap plus one line-of-sight test
// against walls, among unit colliders spread over a 200 x 60 field.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 9;
// Units alternate between these two layers by index, so each side gets half of the colliders.
constexpr int kSideLayers[2] = {2, 3};

// Expects a positive, even count: the origins are indexed modulo their number, and evenness keeps
// the sides of a query opposed. The seed is set anew on each call and the walls are drawn before
// the units, so the sizes are compared among the same draws for the walls.
double MeasureQuery(int colliders) {
  Engine engine;
  Random::Seed(11);
  PhysicsWorld& physics = engine.AddSystem<PhysicsWorld>();
  for (int i = 0; i < 24; ++i) {
    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(kWallLayer);
    wall.GetTransform().SetPosition({Random::Range(-95.f, 95.f), 1.f, Random::Range(-25.f, 25.f)});
    wall.GetTransform().SetEulerAngles({0.f, Random::Range(0.f, 180.f), 0.f});
    wall.AddComponent<BoxCollider>(Vec3{1.f, 2.f, 8.f});
  }
  std::vector<Vec3> origins;
  for (int i = 0; i < colliders; ++i) {
    GameObject& root = GameObject::Create("Unit");
    root.GetTransform().SetPosition({Random::Range(-100.f, 100.f), 0.f, Random::Range(-30.f, 30.f)});
    GameObject& unit = GameObject::Create("Body", &root.GetTransform());
    unit.SetLayer(kSideLayers[i % 2]);
    unit.AddComponent<CapsuleCollider>(0.5f, 2.f, Vec3{0.f, 1.f, 0.f});
    // Raised by the same 1 as the capsule's offset, so searches and sight lines start at body
    // height rather than on the ground.
    origins.push_back(root.GetTransform().Position() + Vec3{0.f, 1.f, 0.f});
  }
  // No engine step runs in this function, so the placements are synced by hand before the first
  // query.
  physics.SyncTransforms();

  std::vector<Collider*> found;
  found.reserve(1024);
  const LayerMask walls = LayerBit(kWallLayer);
  int visible = 0;
  auto run = [&](int queries) {
    for (int q = 0; q < queries; ++q) {
      const Vec3 from = origins[static_cast<std::size_t>(q) % origins.size()];
      // Looks for the side opposite to the unit at the origin. With 500 colliders, query 501
      // starts at unit 1, which is on layer 3, and the mask picks kSideLayers[0], layer 2.
      physics.OverlapSphere(from, 8.f, found, LayerBit(kSideLayers[(q + 1) % 2]), TriggerQuery::Ignore);
      // One candidate is tested, the first one listed, which need not be the nearest; an empty
      // result skips the line test.
      if (!found.empty() && !physics.Linecast(from, found.front()->WorldCenter(), walls, TriggerQuery::Ignore)) {
        ++visible;
      }
    }
  };
  run(2000);  // warm caches and result capacity
  constexpr int kQueries = 40000;
  const auto start = std::chrono::steady_clock::now();
  run(kQueries);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Gives the count a use after the timed loop; it starts at zero and only grows, so nothing is
  // printed.
  if (visible < 0) std::printf("unreachable\n");
  return std::chrono::duration<double, std::micro>(elapsed).count() / kQueries;
}

}  // namespace

int main() {
  for (int colliders : {500, 2000, 8000}) {
    std::printf("query colliders=%d us_per_query=%.3f\n", colliders, MeasureQuery(colliders));
    std::fflush(stdout);
  }
  return 0;
}
