#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "game/core/FactionColors.h"

namespace game {

class GameSettings;

// Spawns the settings' death effect (visualFX.deathEffect) in a faction's colour.
class DeathEffectRaiser {
 public:
  // At `pos`, unrotated, under TrashBin::RootBin(); every sprite renderer of
  // the effect (children included) takes the colour. Null, with a logged
  // error, when the template does not exist.
  static engine::GameObject* SpawnDeathFX(engine::Vec3 pos, FactionColor color);

 private:
  static inline engine::Ref<GameSettings> s_settings;
};

}  // namespace game
