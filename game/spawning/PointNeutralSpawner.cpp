/*
 * Handles each preset in turn at start: limits its count to the points available, sorts the points
 * into groups, draws distinct groups and puts a creature on every point of a drawn group. Group
 * draws and creature choices share one random stream, so changing the number or order of draws
 * changes everything placed after it.
 */
#include "game/spawning/PointNeutralSpawner.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/match/Faction.h"
#include "game/spawning/UnitCardSpawner.h"

namespace game {

void PointNeutralSpawner::Start() {
  // The first draw has a statement of its own because C++ does not fix the order in which the
  // operands of | are evaluated; this way it is always the high half of the seed.
  const std::uint64_t high = engine::Random::NextU32();
  m_random.Seed((high << 32) | engine::Random::NextU32());
  for (SpawnPreset& preset : presets) SpawnPresetGroup(preset);
}

void PointNeutralSpawner::SpawnPresetGroup(SpawnPreset& preset) {
  engine::Transform* root = preset.PossibleSpawnPointsRoot.Get();
  if (!root) {
    engine::Log::Error("Preset " + preset.GroupName + " has no spawn points root.", &GetGameObject());
    return;
  }
  // Must precede the draw count below, which relies on the lowered number.
  ClampToPointCount(preset, static_cast<int>(root->ChildCount()));
  if (preset.MobTemplates.empty() && preset.MobCards.empty()) {
    if (preset.NumberOfPointsToSpawnUnits > 0) {
      engine::Log::Error("Preset " + preset.GroupName + " has no creatures to spawn.", &GetGameObject());
    }
    return;
  }
  const std::vector<std::vector<int>> groups = DrawingGroups(preset, *root);
  const int groupSize = preset.InHalfTurnPairs ? 2 : 1;
  // Rounds up to whole groups: 5 points in pairs give (5 + 1) / 2 = 3 draws, so six creatures if
  // all three are full pairs. Without pairs the number is used as it is.
  const int draws = (preset.NumberOfPointsToSpawnUnits + groupSize - 1) / groupSize;
  for (int group : DrawDistinctIndices(draws, static_cast<int>(groups.size()), m_random)) {
    for (int index : groups[static_cast<std::size_t>(group)]) SpawnOne(preset, root->Child(static_cast<std::size_t>(index)));
  }
}

std::vector<std::vector<int>> PointNeutralSpawner::DrawingGroups(const SpawnPreset& preset,
                                                                 const engine::Transform& root) {
  constexpr float kSamePlace = 0.01f;
  const int count = static_cast<int>(root.ChildCount());
  std::vector<std::vector<int>> groups;
  std::vector<bool> grouped(static_cast<std::size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    // Already taken as the partner of an earlier point.
    if (grouped[static_cast<std::size_t>(i)]) continue;
    grouped[static_cast<std::size_t>(i)] = true;
    std::vector<int> group{i};
    if (preset.InHalfTurnPairs) {
      const engine::Vec3 p = root.Child(static_cast<std::size_t>(i)).Position();
      // A half turn about the vertical axis through the origin negates x and z: (3, 0, 5) becomes
      // (-3, 0, -5).
      const engine::Vec3 turned{-p.x, p.y, -p.z};
      // A point on the axis lands on itself and becomes its own partner, which skips the search
      // and keeps it from being listed twice.
      int partner = engine::Vec3::Distance(p, turned) <= kSamePlace ? i : -1;
      // Searching onwards from i is enough, because every earlier point is in a group by now.
      for (int j = i + 1; j < count && partner < 0; ++j) {
        const bool free = !grouped[static_cast<std::size_t>(j)];
        if (free && engine::Vec3::Distance(root.Child(static_cast<std::size_t>(j)).Position(), turned) <= kSamePlace)
          partner = j;
      }
      if (partner < 0) {
        engine::Log::Error("Preset " + preset.GroupName + ": point " + std::to_string(i) + " has no half-turned partner.",
                           &GetGameObject());
      } else if (partner != i) {
        grouped[static_cast<std::size_t>(partner)] = true;
        group.push_back(partner);
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// Cards take precedence: once a preset has any, its templates are ignored. An empty entry that
// gets drawn leaves the point without a creature.
void PointNeutralSpawner::SpawnOne(const SpawnPreset& preset, const engine::Transform& point) {
  if (!preset.MobCards.empty()) {
    Faction* owner = faction.Get();
    if (!owner) {
      engine::Log::Error("Preset " + preset.GroupName + " has no faction for its creatures.", &GetGameObject());
      return;
    }
    const int count = static_cast<int>(preset.MobCards.size());
    // Drawn afresh for each point, so the two points of a pair may get different creatures.
    const UnitCardPtr& card = preset.MobCards[static_cast<std::size_t>(m_random.Range(0, count))];
    if (card) UnitCardSpawner::SpawnFacing(card, *owner, point.Position(), point.Rotation());
    return;
  }
  const int count = static_cast<int>(preset.MobTemplates.size());
  const auto& mob = preset.MobTemplates[static_cast<std::size_t>(m_random.Range(0, count))];
  if (mob) engine::GameObject::Instantiate(*mob, point.Position(), point.Rotation(), &GetTransform());
}

void PointNeutralSpawner::ClampToPointCount(SpawnPreset& preset, int pointCount) {
  if (preset.NumberOfPointsToSpawnUnits <= pointCount) return;
  engine::Log::Error("Number of group to spawn in preset " + preset.GroupName + " larger than count of spawn points.",
                     &GetGameObject());
  // Written back to the preset itself, so the lowered number stays.
  preset.NumberOfPointsToSpawnUnits = pointCount;
}

// Each drawn index leaves the pool, so none repeats. From 0, 1, 2, 3, drawing position 1 twice
// gives 1 and then 2, as the pool has become 0, 2, 3. A count above the pool size returns the
// whole pool in random order.
std::vector<int> PointNeutralSpawner::DrawDistinctIndices(int count, int poolSize, engine::RandomStream& random) {
  std::vector<int> pool;
  pool.reserve(static_cast<std::size_t>(poolSize));
  for (int i = 0; i < poolSize; ++i) pool.push_back(i);
  std::vector<int> drawn;
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const auto position = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
    drawn.push_back(pool[position]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(position));
  }
  return drawn;
}

}  // namespace game
