#include "game/units/TrashBin.h"

namespace game {
namespace {

// Queued for destruction, itself or through a parent: as good as gone, and
// anything put under it would die with it.
bool Doomed(const engine::Transform& bin) {
  for (const engine::Transform* t = &bin; t; t = t->Parent()) {
    if (t->GetGameObject().IsDestroyed()) return true;
  }
  return false;
}

}  // namespace

engine::Transform& TrashBin::Ensure(engine::Ref<engine::Transform>& bin, const char* name, engine::Transform* parent) {
  if (!bin || Doomed(*bin)) bin = engine::GameObject::Create(name, parent).GetTransform();
  return *bin;
}

engine::Transform& TrashBin::RootBin() { return Ensure(s_root, RootBinName, nullptr); }
engine::Transform& TrashBin::ProgressBarsBin() { return Ensure(s_progressBars, ProgressBarsBinName, &RootBin()); }
engine::Transform& TrashBin::SpawnVisualizationModelsBin() {
  return Ensure(s_spawnVisualizationModels, SpawnVisualizationModelsBinName, &RootBin());
}
engine::Transform& TrashBin::FxBin() { return Ensure(s_fx, FxBinName, &RootBin()); }

}  // namespace game
