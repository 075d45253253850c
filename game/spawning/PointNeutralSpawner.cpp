#include "game/spawning/PointNeutralSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/match/Faction.h"
#include "game/spawning/UnitCardSpawner.h"

namespace game {

void PointNeutralSpawner::Start() {
  for (SpawnPreset& preset : presets) SpawnPresetGroup(preset);
}

void PointNeutralSpawner::SpawnPresetGroup(SpawnPreset& preset) {
  engine::Transform* root = preset.PossibleSpawnPointsRoot.Get();
  if (!root) {
    engine::Log::Error("Preset " + preset.GroupName + " has no spawn points root.", &GetGameObject());
    return;
  }
  ClampToPointCount(preset, static_cast<int>(root->ChildCount()));
  if (preset.MobTemplates.empty() && preset.MobCards.empty()) {
    if (preset.NumberOfPointsToSpawnUnits > 0) {
      engine::Log::Error("Preset " + preset.GroupName + " has no creatures to spawn.", &GetGameObject());
    }
    return;
  }
  for (int index : DrawDistinctIndices(preset.NumberOfPointsToSpawnUnits, static_cast<int>(root->ChildCount()))) {
    SpawnOne(preset, root->Child(static_cast<std::size_t>(index)));
  }
}

void PointNeutralSpawner::SpawnOne(const SpawnPreset& preset, const engine::Transform& point) {
  if (!preset.MobCards.empty()) {
    Faction* owner = faction.Get();
    if (!owner) {
      engine::Log::Error("Preset " + preset.GroupName + " has no faction for its creatures.", &GetGameObject());
      return;
    }
    const int count = static_cast<int>(preset.MobCards.size());
    const UnitCardPtr& card = preset.MobCards[static_cast<std::size_t>(engine::Random::Range(0, count))];
    if (card) UnitCardSpawner::SpawnToPos(card, *owner, point.Position());
    return;
  }
  const int count = static_cast<int>(preset.MobTemplates.size());
  const auto& mob = preset.MobTemplates[static_cast<std::size_t>(engine::Random::Range(0, count))];
  if (mob) engine::GameObject::Instantiate(*mob, point.Position(), point.Rotation(), &GetTransform());
}

void PointNeutralSpawner::ClampToPointCount(SpawnPreset& preset, int pointCount) {
  if (preset.NumberOfPointsToSpawnUnits <= pointCount) return;
  engine::Log::Error("Number of group to spawn in preset " + preset.GroupName + " larger than count of spawn points.",
                     &GetGameObject());
  preset.NumberOfPointsToSpawnUnits = pointCount;
}

std::vector<int> PointNeutralSpawner::DrawDistinctIndices(int count, int poolSize) {
  std::vector<int> pool;
  pool.reserve(static_cast<std::size_t>(poolSize));
  for (int i = 0; i < poolSize; ++i) pool.push_back(i);
  std::vector<int> drawn;
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const auto position = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    drawn.push_back(pool[position]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(position));
  }
  return drawn;
}

}  // namespace game
