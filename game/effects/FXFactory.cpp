/*
 * Spawns an effect under the FX bin and schedules its destruction in the same call, so callers
 * need not clean it up. The path overload only loads the template and hands over to the other one;
 * both log an error and answer null when there is no template.
 */
#include "game/effects/FXFactory.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/units/DelayedDestroy.h"
#include "game/units/TrashBin.h"

namespace game {

engine::GameObject* FXFactory::SpawnFXAtPos(const std::shared_ptr<const engine::Template>& fx, engine::Vec3 pos,
                                            engine::Quat rotation, float destroyAfter) {
  if (!fx) {
    engine::Log::Error("Effect to spawn has no template");
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Instantiate(*fx, pos, rotation, &TrashBin::FxBin());
  DelayedDestroy::Schedule(object, destroyAfter);
  return &object;
}

engine::GameObject* FXFactory::SpawnFXAtPos(std::string_view fxPath, engine::Vec3 pos, engine::Quat rotation,
                                            float destroyAfter) {
  std::shared_ptr<const engine::Template> fx = engine::Resources::LoadTemplate(fxPath);
  // Checked before handing over, so the log names the path that failed.
  if (!fx) {
    engine::Log::Error(fmt::format("Effect template '{}' does not exist", fxPath));
    return nullptr;
  }
  return SpawnFXAtPos(fx, pos, rotation, destroyAfter);
}

}  // namespace game
