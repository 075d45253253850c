/*
 * Searches the virtual Clips() list, so an override controller finds its replacement clips here.
 */
#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

const AnimationClip* RuntimeAnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : Clips()) {
    if (clip->Name() == name) return clip.get();
  }
  return nullptr;
}

}  // namespace engine
