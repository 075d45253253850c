/*
 * Holds the definition that animators play: parameters, layers, and states that each tie a clip to
 * a layer. States and parameters are only appended, so the indices handed out stay valid, and
 * animators keep them during playback. Lookups scan by name hash. Input that cannot be used is
 * logged and answered with -1 or false.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/AnimatorNameHash.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const Skeleton> AnimatorController::DefaultSkeleton() { return HumanoidSkeleton::Shared(); }

AnimatorController::AnimatorController(std::string name, std::shared_ptr<const Skeleton> skeleton)
    : RuntimeAnimatorController(std::move(name)), m_skeleton(skeleton ? std::move(skeleton) : DefaultSkeleton()) {
  m_layers.push_back(Layer{"Base Layer", -1});
}

int AnimatorController::AddParameter(std::string name, float defaultValue) {
  const std::uint32_t id = AnimatorNameHash(name);
  // Adding a known name again only changes its default and keeps its index. Animators that have
  // already copied the defaults keep their own values.
  if (int existing = FindParameter(id); existing >= 0) {
    Parameter& parameter = m_parameters[static_cast<std::size_t>(existing)];
    if (parameter.name != name) {
      // Two names with one id would make SetFloat(id) ambiguous.
      Log::Error(fmt::format("Animator controller '{}': parameter '{}' has the same id as '{}'; not added", Name(),
                             name, parameter.name));
      return -1;
    }
    parameter.defaultValue = defaultValue;
    return existing;
  }
  m_parameters.push_back(Parameter{std::move(name), id, defaultValue});
  return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddLayer(std::string name) {
  m_layers.push_back(Layer{std::move(name), -1});
  return static_cast<int>(m_layers.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  return AddState(std::move(name), std::move(clip), StateOptions{});
}

// The checks that can refuse a state come before the first change, so a refused one leaves no
// stray clip or parameter behind.
int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, StateOptions options) {
  if (!clip) {
    Log::Error(fmt::format("Animator controller '{}': state '{}' has no clip; not added", Name(), name));
    return -1;
  }
  if (options.layer < 0 || options.layer >= static_cast<int>(m_layers.size())) {
    Log::Error(fmt::format("Animator controller '{}': state '{}' names layer {}, which does not exist", Name(), name,
                           options.layer));
    return -1;
  }
  if (FindState(name, options.layer) >= 0) {
    Log::Error(
        fmt::format("Animator controller '{}' already has a state '{}' in layer {}", Name(), name, options.layer));
    return -1;
  }
  // This only logs; the state is still added, and ApplyTo skips joints the pose lacks.
  CheckClipFitsSkeleton(*clip);
  int speedParameter = -1;
  if (!options.speedParameter.empty()) {
    // Looked up first because AddParameter would overwrite the default of an existing parameter
    // with 1.
    speedParameter = FindParameter(AnimatorNameHash(options.speedParameter));
    if (speedParameter < 0) speedParameter = AddParameter(options.speedParameter, 1.f);
  }
  const int index = static_cast<int>(m_states.size());
  // Clips are told apart by pointer, so two states sharing one clip list it once. This line and
  // the hash below must come before the State takes over clip and name by move.
  if (std::find(m_clips.begin(), m_clips.end(), clip) == m_clips.end()) m_clips.push_back(clip);
  const std::uint32_t id = AnimatorNameHash(name);
  m_states.push_back(State{std::move(name), id, options.layer, std::move(clip), options.speed, speedParameter});
  Layer& layer = m_layers[static_cast<std::size_t>(options.layer)];
  if (layer.defaultState < 0) layer.defaultState = index;
  return index;
}

bool AnimatorController::SetDefaultState(std::string_view name, int layer) {
  const int state = FindState(name, layer);
  if (state < 0) {
    Log::Error(fmt::format("Animator controller '{}' has no state '{}' in layer {}", Name(), name, layer));
    return false;
  }
  // A state is stored only after its layer was checked, so finding one here proves the layer index
  // valid.
  m_layers[static_cast<std::size_t>(layer)].defaultState = state;
  return true;
}

int AnimatorController::FindParameter(std::uint32_t id) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    if (m_parameters[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view name, int layer) const {
  const std::uint32_t id = AnimatorNameHash(name);
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    const State& state = m_states[i];
    // The id rejects most states cheaply; comparing the name as well keeps two names with equal
    // hashes apart.
    if (state.id == id && state.layer == layer && state.name == name) return static_cast<int>(i);
  }
  return -1;
}

// No range check: the index must come from this definition. The clip is not null, since AddState
// refuses states without one.
const AnimationClip& AnimatorController::StateClip(int state) const {
  return *m_states[static_cast<std::size_t>(state)].clip;
}

void AnimatorController::CheckClipFitsSkeleton(const AnimationClip& clip) const {
  // Joints count from 0, so with 14 joints the highest valid index is 13. A clip without tracks
  // reports -1 and passes.
  if (clip.HighestJoint() >= m_skeleton->JointCount()) {
    Log::Error(fmt::format("Animator controller '{}': clip '{}' animates joint {}, but skeleton '{}' has {} joints",
                           Name(), clip.Name(), clip.HighestJoint(), m_skeleton->Name(), m_skeleton->JointCount()));
  }
}

}  // namespace engine
