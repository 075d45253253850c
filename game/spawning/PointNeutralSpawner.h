#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Template;
class Transform;
}  // namespace engine

namespace game {

// Fills fixed spawn points with neutral creatures when the scene starts: each
// preset puts one creature on each of a number of distinct, randomly drawn
// children of its points root.
class PointNeutralSpawner : public engine::Component {
 public:
  struct SpawnPreset {
    std::string GroupName;
    std::vector<std::shared_ptr<const engine::Template>> MobTemplates;
    engine::Ref<engine::Transform> PossibleSpawnPointsRoot;
    int NumberOfPointsToSpawnUnits = 0;
  };

  std::vector<SpawnPreset> presets;

  void Start() override;

 private:
  void SpawnPresetGroup(SpawnPreset& preset);
  // An oversized preset is logged and lowered to the number of points.
  void ClampToPointCount(SpawnPreset& preset, int pointCount);
  static std::vector<int> DrawDistinctIndices(int count, int poolSize);
};

}  // namespace game
