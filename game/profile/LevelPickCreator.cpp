/*
 * Builds the roulette's tiles: CreateObjects clears the earlier ones, takes the last level played
 * out of levelConfigs, then instantiates `amount` tiles and hands each its level. The tiles are
 * remembered in `levels` so that the next call can destroy them.
 */
#include "game/profile/LevelPickCreator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/LevelPick.h"
#include "game/profile/LevelPickingWindow.h"

namespace game {

void LevelPickCreator::DestroyEarlierTiles() {
  for (const engine::Ref<engine::GameObject>& tile : levels) {
    if (engine::GameObject* object = tile.Get()) {
      object->SetActive(false);  // out of the strip's pages now; gone at the frame's end
      engine::GameObject::Destroy(*object);
    }
  }
  levels.clear();
}

// Levels are matched by scene name, so repeated entries of the last level all go: A, B, B with B
// last leaves A. If nothing would be left, the whole list comes back, and an empty list stays
// empty.
std::vector<LevelConfiguration> LevelPickCreator::OfferedLevels(const std::vector<LevelConfiguration>& levels,
                                                                const std::string& lastLevel) {
  std::vector<LevelConfiguration> kept;
  for (const LevelConfiguration& level : levels) {
    if (level.sceneName != lastLevel) kept.push_back(level);
  }
  return kept.empty() ? levels : kept;
}

// The last level leaves the list for good; with only it left it stays, so the
// roulette still has a level to land on.
void LevelPickCreator::RemoveLastLevel() {
  const std::string last = engine::PreferenceStore::Shared().GetString(LevelPickingWindow::LastLevelSave);
  if (last.empty()) return;
  std::vector<LevelConfiguration> kept = OfferedLevels(levelConfigs, last);
  if (kept.size() == levelConfigs.size() && kept.size() == 1 && kept.front().sceneName == last) {
    engine::Log::Warning("Only the last level played is left; the roulette offers it again");
  }
  levelConfigs = std::move(kept);
}

std::vector<engine::GameObject*> LevelPickCreator::CreateObjects() {
  DestroyEarlierTiles();
  RemoveLastLevel();
  std::vector<engine::GameObject*> created;
  // Has to come before the modulo below, which would divide by zero on an empty list.
  if (levelConfigs.empty()) {
    engine::Log::Error("The roulette has no level to offer", &GetGameObject());
    return created;
  }
  const int count = static_cast<int>(levelConfigs.size());
  const int start = engine::Random::Range(0, count);
  engine::Transform* parent = root ? root.Get() : &GetGameObject().GetTransform();
  for (int i = 0; i < amount; ++i) {
    // With 3 levels and a start of 2 the tiles take entries 2, 0, 1, 2 and so on, so the strip
    // repeats the list in order however large `amount` is.
    const LevelConfiguration& level = levelConfigs[static_cast<std::size_t>((start + i) % count)];
    engine::GameObject& tile = engine::GameObject::Instantiate(tileTemplate, parent);
    if (LevelPick* pick = tile.GetComponent<LevelPick>()) {
      pick->Initialize(level, center, titleOf ? titleOf(level) : level.sceneName);
    } else {
      // Such a tile still joins the strip and the returned list, but carries no level.
      engine::Log::Error("A roulette tile without LevelPick", &tile);
    }
    levels.emplace_back(tile);
    created.push_back(&tile);
  }
  return created;
}

}  // namespace game
