#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Named containers of the active scene for spawned effects, projectiles,
// placement ghosts and progress bars. Each is made on first use, and again
// once its object is gone (a scene change destroys them with the scene).
class TrashBin {
 public:
  static constexpr const char* RootBinName = "Trash Bin";
  static constexpr const char* ProgressBarsBinName = "Progress Bars";
  static constexpr const char* SpawnVisualizationModelsBinName = "Spawn Visualization Models";
  static constexpr const char* FxBinName = "FX Bin";

  static engine::Transform& RootBin();
  static engine::Transform& ProgressBarsBin();
  static engine::Transform& SpawnVisualizationModelsBin();
  static engine::Transform& FxBin();
  static void SetRootBin(engine::Transform* bin) { s_root = bin; }
  static void SetProgressBarsBin(engine::Transform* bin) { s_progressBars = bin; }
  static void SetSpawnVisualizationModelsBin(engine::Transform* bin) { s_spawnVisualizationModels = bin; }
  static void SetFxBin(engine::Transform* bin) { s_fx = bin; }

 private:
  static engine::Transform& Ensure(engine::Ref<engine::Transform>& bin, const char* name, engine::Transform* parent);

  static inline engine::Ref<engine::Transform> s_root;
  static inline engine::Ref<engine::Transform> s_progressBars;
  static inline engine::Ref<engine::Transform> s_spawnVisualizationModels;
  static inline engine::Ref<engine::Transform> s_fx;
};

}  // namespace game
