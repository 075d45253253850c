/*
 * Loads the death effect by its settings path on each call, places an instance under the trash bin
 * and tints its sprite renderers one by one.
 */
#include "game/units/DeathEffectRaiser.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsLoader.h"
#include "game/units/TrashBin.h"

namespace game {

engine::GameObject* DeathEffectRaiser::SpawnDeathFX(engine::Vec3 pos, FactionColor color) {
  // Settings are fetched on first use and kept in a static Ref; if that Ref has gone empty, they
  // are fetched again.
  if (!s_settings) s_settings = SettingsLoader::GetSettings();
  const std::string& path = s_settings->visualFX.deathEffect;
  auto tmpl = engine::Resources::LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Death effect template '{}' does not exist", path));
    return nullptr;
  }
  engine::GameObject& effect =
      engine::GameObject::Instantiate(*tmpl, pos, engine::Quat::Identity(), &TrashBin::RootBin());
  const engine::Color tint = s_settings->factionColors.GetColor(color);
  std::vector<engine::SpriteRenderer*> renderers;
  effect.GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
  // Replaces the authored colour, alpha included.
  for (engine::SpriteRenderer* r : renderers) r->color = tint;
  return &effect;
}

}  // namespace game
