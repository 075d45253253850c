/*
 * Gives a unit's animator the controller of its faction's colour. The key word, from the owning
 * unit or from a card, is joined with a suffix into two paths, and SetColorSide turns the faction
 * index into one of them and loads it. The paths have to be built before a controller is applied,
 * which Awake does, or the first SetColorSide if no animator has been taken by then.
 */
#include "game/units/SpriteSideFormer.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// The scene's cache when there is one; otherwise straight from the registry,
// so a display model outside a battle still gets its colours.
std::shared_ptr<const engine::RuntimeAnimatorController> LoadController(const std::string& path) {
  if (CachedResourcesLoader* cache = CachedResourcesLoader::Instance()) {
    return cache->Load<engine::RuntimeAnimatorController>(path);
  }
  return engine::AnimatorControllerRegistry::Load(path);
}

}  // namespace

void SpriteSideFormer::Awake() { TakeAnimatorAndPaths(); }

void SpriteSideFormer::TakeAnimatorAndPaths() {
  animator = GetGameObject().GetComponent<engine::Animator>();
  if (Unit* unit = owner.Get()) BuildPaths(unit->UnitKeyWord());
}

void SpriteSideFormer::BuildPaths(const std::string& keyWord) {
  fullBlackPath = keyWord + BlackPath;
  fullWhitePath = keyWord + WhitePath;
}

// The flags narrow the choice only when exactly one is set: with white alone, index 0 still gives
// 1. When both are set or both are clear, the faction index passes through unchanged.
int SpriteSideFormer::EffectiveIndex(int factionIndex) const {
  if (white && !black) return 1;
  if (black && !white) return 0;
  return factionIndex;
}

void SpriteSideFormer::SetColorSide(int factionIndex) {
  if (!animator) TakeAnimatorAndPaths();
  switch (EffectiveIndex(factionIndex)) {
    case 1:
      ApplyController(fullWhitePath);
      break;
    case 0:
      ApplyController(fullBlackPath);
      break;
    default:
      if (engine::Animator* a = animator.Get()) a->SetController(nullptr);
      break;
  }
}

void SpriteSideFormer::SetColorSide(int factionIndex, const UnitCard& card) {
  // The animator is taken before the paths are built, because SetColorSide below calls
  // TakeAnimatorAndPaths while it is null, and that could replace the card's paths with those of
  // the owner's key word.
  animator = GetGameObject().GetComponent<engine::Animator>();
  BuildPaths(card.unitNameKey);
  SetColorSide(factionIndex);
}

void SpriteSideFormer::ApplyController(const std::string& path) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetController(LoadController(path));
}

}  // namespace game
