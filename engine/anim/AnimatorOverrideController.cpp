/*
 * Plays a base controller's states with some clips swapped. The override pairs are the source
 * data, and Resolve turns them into two derived lists: one clip per base state, for playback, and
 * the distinct clips among them. The constructor and each successful SetOverride rebuild both, so
 * queries during play need no search through the pairs.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::string name, std::shared_ptr<const AnimatorController> base)
    : RuntimeAnimatorController(std::move(name)), m_base(std::move(base)) {
  if (!m_base) Log::Error(fmt::format("Animator override controller '{}' has no base controller", Name()));
  // Fills the lists with the base's own clips, so the controller can play before any override is
  // set.
  Resolve();
}

bool AnimatorOverrideController::SetOverride(std::string_view originalClipName,
                                             std::shared_ptr<const AnimationClip> replacement) {
  if (!m_base) {
    Log::Error(fmt::format("Animator override controller '{}' has no base controller to override", Name()));
    return false;
  }
  const ClipList& baseClips = m_base->Clips();
  auto original = std::find_if(baseClips.begin(), baseClips.end(),
                               [&](const auto& clip) { return clip->Name() == originalClipName; });
  if (original == baseClips.end()) {
    Log::Error(fmt::format("Animator override controller '{}': base controller '{}' has no clip '{}'", Name(),
                           m_base->Name(), originalClipName));
    return false;
  }
  // Pairs are matched by clip pointer, since the name has already been resolved to the base's clip
  // object.
  auto entry =
      std::find_if(m_overrides.begin(), m_overrides.end(), [&](const auto& pair) { return pair.first == *original; });
  // The old pair goes first, which keeps one pair per base clip; with a null replacement nothing
  // is added back and Resolve returns to the original.
  if (entry != m_overrides.end()) m_overrides.erase(entry);
  if (replacement) m_overrides.emplace_back(*original, std::move(replacement));
  Resolve();
  return true;
}

const AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
  if (!m_base) return nullptr;
  for (const auto& [original, replacement] : m_overrides) {
    if (original->Name() == originalClipName) return replacement.get();
  }
  return m_base->FindClip(originalClipName);
}

const AnimationClip& AnimatorOverrideController::StateClip(int state) const {
  const auto index = static_cast<std::size_t>(state);
  // A state the base gained after this override was resolved plays its own clip.
  return index < m_stateClips.size() ? *m_stateClips[index] : m_base->StateClip(state);
}

void AnimatorOverrideController::Resolve() {
  m_stateClips.clear();
  m_clips.clear();
  // Both lists are already cleared here, so without a base they stay empty.
  if (!m_base) return;
  for (const auto& state : m_base->States()) {
    std::shared_ptr<const AnimationClip> clip = state.clip;
    for (const auto& [original, replacement] : m_overrides) {
      if (original == clip) clip = replacement;
    }
    // Two states sharing a clip give two entries in m_stateClips but one in m_clips. This copy
    // must precede the move below, which empties the local pointer.
    if (std::find(m_clips.begin(), m_clips.end(), clip) == m_clips.end()) m_clips.push_back(clip);
    m_stateClips.push_back(std::move(clip));
  }
}

}  // namespace engine
