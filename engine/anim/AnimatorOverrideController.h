#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

// The states, parameters and layers of a base controller, with some of its
// clips replaced by others (a colour variant of a unit's animations). A
// replacement brings its own length, loop flag, events and poses. Build it
// fully, then share it as std::shared_ptr<const AnimatorOverrideController>.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  // A missing base is logged; such an override plays nothing (not Playable).
  AnimatorOverrideController(std::string name, std::shared_ptr<const AnimatorController> base);

  // Replaces every use of the base clip of that name; a null replacement
  // restores the original. False (logged) when the base has no such clip.
  bool SetOverride(std::string_view originalClipName, std::shared_ptr<const AnimationClip> replacement);
  // The clip now playing in place of the named base clip (the original when
  // not overridden), or null when the base has no such clip.
  const AnimationClip* GetOverride(std::string_view originalClipName) const;

  bool Playable() const override { return m_base != nullptr; }
  const std::shared_ptr<const AnimatorController>& Base() const { return m_base; }

  const AnimatorController& Definition() const override { return *m_base; }
  const AnimationClip& StateClip(int state) const override;
  const ClipList& Clips() const override { return m_clips; }

 private:
  void Resolve();

  std::shared_ptr<const AnimatorController> m_base;
  // Pairs of (base clip, replacement), one per overridden base clip.
  std::vector<std::pair<std::shared_ptr<const AnimationClip>, std::shared_ptr<const AnimationClip>>> m_overrides;
  ClipList m_stateClips;  // indexed like the base's states
  ClipList m_clips;
};

}  // namespace engine
