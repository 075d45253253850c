#include "game/units/TrashBin.h"

namespace game {

engine::Transform& TrashBin::Ensure(engine::Ref<engine::Transform>& bin, const char* name, engine::Transform* parent) {
  // An object queued for destruction is as good as gone: its children would die with it.
  if (!bin || bin->GetGameObject().IsDestroyed()) bin = engine::GameObject::Create(name, parent).GetTransform();
  return *bin;
}

engine::Transform& TrashBin::RootBin() { return Ensure(s_root, RootBinName, nullptr); }
engine::Transform& TrashBin::ProgressBarsBin() { return Ensure(s_progressBars, ProgressBarsBinName, &RootBin()); }
engine::Transform& TrashBin::SpawnVisualizationModelsBin() {
  return Ensure(s_spawnVisualizationModels, SpawnVisualizationModelsBinName, &RootBin());
}
engine::Transform& TrashBin::FxBin() { return Ensure(s_fx, FxBinName, &RootBin()); }

}  // namespace game
