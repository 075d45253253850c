#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace game {

// Short-lived effects put into the scene's FX bin (TrashBin::FxBin).
class FXFactory {
 public:
  // Summons show VisualFX::spawnFX this far above the spawn point, this long.
  static constexpr float SpawnFXHeight = 0.15f;
  static constexpr float SpawnFXLifetime = 1.5f;

  // An instance of `fx` at the pose, destroyed `destroyAfter` seconds (scaled)
  // later. Null, with a logged error, without a template.
  static engine::GameObject* SpawnFXAtPos(const std::shared_ptr<const engine::Template>& fx, engine::Vec3 pos,
                                          engine::Quat rotation, float destroyAfter);
  // The same for the template registered at `fxPath`.
  static engine::GameObject* SpawnFXAtPos(std::string_view fxPath, engine::Vec3 pos, engine::Quat rotation,
                                          float destroyAfter);
};

}  // namespace game
