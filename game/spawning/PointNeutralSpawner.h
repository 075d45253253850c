#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "game/core/UnitCard.h"

namespace engine {
struct Template;
class Transform;
}  // namespace engine

namespace game {

class Faction;

// Fills fixed spawn points with neutral creatures when the scene starts: each
// preset puts one creature, facing as its point does, on each of a number of
// distinct, randomly drawn children of its points root.
class PointNeutralSpawner : public engine::Component {
 public:
  struct SpawnPreset {
    std::string GroupName;
    std::vector<std::shared_ptr<const engine::Template>> MobTemplates;
    engine::Ref<engine::Transform> PossibleSpawnPointsRoot;
    int NumberOfPointsToSpawnUnits = 0;
    // Creatures that fight: summoned for the spawner's faction instead of the templates.
    std::vector<UnitCardPtr> MobCards{};
    // Points are drawn with their half turn about the field's centre (a point
    // there is its own), and creatures fill both at least up to
    // NumberOfPointsToSpawnUnits: neither side meets one the other does not.
    bool InHalfTurnPairs = false;
  };

  std::vector<SpawnPreset> presets;
  engine::Ref<Faction> faction;  // the side of the carded creatures, an enemy of every army

  void Start() override;

 private:
  void SpawnPresetGroup(SpawnPreset& preset);
  // An oversized preset is logged and lowered to the number of points.
  void ClampToPointCount(SpawnPreset& preset, int pointCount);
  void SpawnOne(const SpawnPreset& preset, const engine::Transform& point);
  // The points as groups drawn together: one point each, or half-turn pairs.
  // A point without its half turn is logged and stands alone.
  std::vector<std::vector<int>> DrawingGroups(const SpawnPreset& preset, const engine::Transform& root);
  static std::vector<int> DrawDistinctIndices(int count, int poolSize, engine::RandomStream& random);

  // Its own draws, seeded from the shared generator at the start, so nothing
  // an army draws moves where the creatures stand.
  engine::RandomStream m_random;
};

}  // namespace game
