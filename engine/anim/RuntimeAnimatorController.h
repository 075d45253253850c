#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController;

// What an Animator plays: a controller's states, parameters and layers (its
// Definition) with a clip for each state. AnimatorController is one;
// AnimatorOverrideController reuses another's states with some clips replaced.
class RuntimeAnimatorController {
 public:
  using ClipList = std::vector<std::shared_ptr<const AnimationClip>>;

  explicit RuntimeAnimatorController(std::string name) : m_name(std::move(name)) {}
  RuntimeAnimatorController(const RuntimeAnimatorController&) = delete;
  RuntimeAnimatorController& operator=(const RuntimeAnimatorController&) = delete;
  virtual ~RuntimeAnimatorController() = default;

  const std::string& Name() const { return m_name; }
  // False when there is nothing to play (an override without a base); the
  // other queries must not be used then.
  virtual bool Playable() const { return true; }
  // The controller that defines the states; itself for a plain controller.
  virtual const AnimatorController& Definition() const = 0;
  // The clip that plays for a state index of Definition().
  virtual const AnimationClip& StateClip(int state) const = 0;
  // Every distinct clip the states play, in the order states were added.
  virtual const ClipList& Clips() const = 0;

  // The clip of that name among Clips(), or null.
  const AnimationClip* FindClip(std::string_view name) const;

 private:
  std::string m_name;
};

}  // namespace engine
