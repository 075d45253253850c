/*
 * Hands out progress bars from static pools that grow on demand. ShowProgressBar takes the first
 * idle bar or creates one, then places, activates and starts it; at the end of the fill
 * AfterFilled deactivates it, and it stays pooled.
 */
#include "game/battle_ui/ProgressBarHandler.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/battle_ui/BaseProgressBar.h"
#include "game/core/SettingsLoader.h"
#include "game/units/TrashBin.h"

namespace game {

// The pools are reached only through here, so destroyed bars are gone before a caller looks, and
// FreeBar can dereference its entries unchecked.
std::vector<engine::Ref<BaseProgressBar>>& ProgressBarHandler::PoolOf(PBType type) {
  auto& pool = progressBarPool[static_cast<std::size_t>(type)];
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const engine::Ref<BaseProgressBar>& bar) { return !bar; }),
             pool.end());
  return pool;
}

int ProgressBarHandler::PooledCount(PBType type) { return static_cast<int>(PoolOf(type).size()); }

BaseProgressBar* ProgressBarHandler::ShowProgressBar(PBType type, engine::Vec3 position, float duration) {
  BaseProgressBar* bar = FreeBar(type);
  // Two overlapping fills need two bars; a third that starts after one has ended reuses that one,
  // and the pool stays at two.
  if (!bar) bar = CreateBar(type);
  if (!bar) return nullptr;
  bar->GetTransform().SetPosition(position);
  // Activation comes before StartFill because the fill runs as a routine on the bar, and
  // deactivation ends such a routine.
  bar->GetGameObject().SetActive(true);
  bar->StartFill(duration, AfterFilled);
  return bar;
}

BaseProgressBar* ProgressBarHandler::FreeBar(PBType type) {
  for (const engine::Ref<BaseProgressBar>& bar : PoolOf(type)) {
    if (!bar->IsUsing()) return bar.Get();
  }
  return nullptr;
}

BaseProgressBar* ProgressBarHandler::CreateBar(PBType type) {
  const std::string& path = SettingsLoader::GetSettings().Templates.ProgressBarCircle;
  auto tmpl = engine::Resources::LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Progress bar template '{}' does not exist", path));
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Instantiate(*tmpl, &TrashBin::ProgressBarsBin());
  auto* bar = object.GetComponentInChildren<BaseProgressBar>(true);
  if (!bar) {
    engine::Log::Error("Cannot find BaseProgressBar script", &object);
    // Never pooled, this instance could not be found again, so it is removed at once.
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  PoolOf(type).emplace_back(bar);
  return bar;
}

void ProgressBarHandler::AfterFilled(BaseProgressBar& bar) { bar.GetGameObject().SetActive(false); }

}  // namespace game
