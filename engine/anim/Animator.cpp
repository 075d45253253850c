/*
 * Plays a controller's states per layer and turns them into a pose. Play and the cross fades
 * resolve a name to a state index, then StartState or FadeToState sets up the layer; Advance moves
 * the clocks and raises clip events. These steps only mark the pose dirty, and CurrentPose samples
 * it on demand. States and parameters are indices into m_definition, while clips come from
 * m_controller, which may override them. Listeners can change all of this in the middle of a step,
 * so generation counters tell a running step that its layer or controller is no longer the one it
 * began with.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/anim/AnimatorNameHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Static empties, because the queries return references and need something that outlives the call.
const std::string kNoState;
const RuntimeAnimatorController::ClipList kNoClips;

float NonNegative(float value) { return value > 0.f ? value : 0.f; }  // NaN reads as 0 too

}  // namespace

// Setting the controller already in use changes nothing, so playback is not restarted. One with
// nothing to play is treated like null and removes the current controller.
void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  if (controller == m_controller) return;
  if (controller && !controller->Playable()) {
    Log::Error(fmt::format("Animator controller '{}' has nothing to play", controller->Name()), &GetGameObject());
    controller = nullptr;
  }
  const AnimatorController* definition = controller ? &controller->Definition() : nullptr;
  // Compared before m_controller is replaced, while the old controller still holds its definition.
  const bool sameDefinition = definition != nullptr && definition == m_definition;
  m_controller = std::move(controller);
  m_definition = definition;
  ++m_controllerGeneration;
  m_poseDirty = true;
  if (sameDefinition) {
    RebindClips();
  } else {
    ResetToDefinition();
  }
}

// Parameters are copied in definition order, so an index from FindParameter addresses m_parameters
// directly. Layers must be resized before StartState indexes them. Without a definition the pose
// shrinks to no joints, and SamplePose leaves it that way.
void Animator::ResetToDefinition() {
  m_layers.clear();
  m_parameters.clear();
  if (m_definition == nullptr) {
    m_pose.Resize(0);
    m_scratch.Resize(0);
    return;
  }
  for (const auto& parameter : m_definition->Parameters()) m_parameters.push_back(parameter.defaultValue);
  m_layers.resize(m_definition->Layers().size());
  for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
    const int state = m_definition->Layers()[layer].defaultState;
    if (state >= 0) StartState(static_cast<int>(layer), state, 0.f);
  }
  m_definition->GetSkeleton().WriteRestPose(m_pose);
  m_scratch.CopyFrom(m_pose);
}

void Animator::RebindClips() {
  for (LayerPlayback& layer : m_layers) {
    // Raising the generation ends any step in progress on this layer, so events of the replaced
    // clip that were still due are dropped.
    ++layer.generation;
    if (layer.current.Active()) layer.current.Rebind(m_controller->StateClip(layer.current.State()));
    if (layer.source.Active()) layer.source.Rebind(m_controller->StateClip(layer.source.State()));
  }
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = ResolveState(state, layer);
  if (index < 0) return false;
  StartState(layer, index, normalizedTime);
  return true;
}

bool Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
  const int index = ResolveState(state, layer);
  if (index < 0) return false;
  const StatePlayback& leaving = m_layers[static_cast<std::size_t>(layer)].current;
  // The fraction is of the clip's own length, without its playback rate: 0.25 of a 2 s clip gives
  // a fade of 0.5 s. An empty layer gives 0, which makes FadeToState start at once.
  const float seconds = leaving.Active() ? normalizedDuration * leaving.Clip()->Length() : 0.f;
  FadeToState(layer, index, seconds);
  return true;
}

bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer) {
  const int index = ResolveState(state, layer);
  if (index < 0) return false;
  FadeToState(layer, index, seconds);
  return true;
}

// Returns -1 quietly without a controller and with a log entry for an unknown layer or state. Any
// other result also proves the layer in range, so callers index m_layers without a check.
int Animator::ResolveState(std::string_view state, int layer) const {
  if (m_definition == nullptr) return -1;
  if (layer < 0 || layer >= LayerCount()) {
    Log::Error(
        fmt::format("Animator controller '{}' has no layer {} (playing '{}')", m_controller->Name(), layer, state),
        &GetGameObject());
    return -1;
  }
  const int index = m_definition->FindState(state, layer);
  if (index < 0) {
    Log::Error(
        fmt::format("Animator controller '{}' has no state '{}' in layer {}", m_controller->Name(), state, layer),
        &GetGameObject());
  }
  return index;
}

void Animator::StartState(int layer, int state, float normalizedTime) {
  LayerPlayback& playback = m_layers[static_cast<std::size_t>(layer)];
  playback.fading = false;
  playback.source.Clear();
  playback.current.Start(state, m_controller->StateClip(state), normalizedTime);
  ++playback.generation;
  m_poseDirty = true;
}

void Animator::FadeToState(int layer, int state, float seconds) {
  LayerPlayback& playback = m_layers[static_cast<std::size_t>(layer)];
  // The negated test also sends NaN to an immediate start. A layer that is fading thus has a
  // duration above 0, which SamplePose divides by.
  if (!playback.current.Active() || !(seconds > 0.f)) {
    StartState(layer, state, 0.f);
    return;
  }
  // An interrupted fade continues from whichever state still shows the most.
  const bool sourceDominates = playback.fading && playback.fadeElapsed < 0.5f * playback.fadeDuration;
  // With a 0.4 s fade interrupted at 0.1 s, the old source stays and the barely visible target is
  // dropped; from 0.2 s on, the target becomes the source. This must happen before current is
  // restarted below, or the state being left would be lost.
  playback.source = sourceDominates ? playback.source : playback.current;
  playback.current.Start(state, m_controller->StateClip(state), 0.f);
  playback.fading = true;
  playback.fadeElapsed = 0.f;
  playback.fadeDuration = seconds;
  ++playback.generation;
  m_poseDirty = true;
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Advance(float seconds) {
  if (m_definition == nullptr || !(seconds > 0.f)) return;
  // Listeners may swap the controller; its clips must outlive this step.
  // Only a raised event runs a listener, so the first one takes the hold:
  // most steps raise none and skip the reference count.
  std::shared_ptr<const RuntimeAnimatorController> keepAlive;
  const std::uint32_t generation = m_controllerGeneration;
  m_poseDirty = true;
  for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
    // If a listener only restarted this layer, the remaining layers still take their step. After a
    // controller swap the layers belong to the new controller, so the step ends here.
    if (!AdvanceLayer(layer, seconds, keepAlive) && m_controllerGeneration != generation) return;
  }
}

bool Animator::AdvanceLayer(std::size_t index, float seconds,
                            std::shared_ptr<const RuntimeAnimatorController>& keepAlive) {
  LayerPlayback& layer = m_layers[index];
  if (!layer.current.Active()) return true;
  if (layer.fading) {
    // The fade clock follows the animator's speed but not the state's speed or its parameter. At
    // speed 2, a 0.2 s fade ends after 0.1 s of game time, however fast either state plays.
    layer.fadeElapsed += seconds * m_speed;
    if (layer.fadeElapsed >= layer.fadeDuration) {
      layer.fading = false;
      layer.source.Clear();
    } else {
      layer.source.AdvanceSilently(seconds * RateOf(layer.source.State()));
    }
  }
  // Taken before any listener runs, so that the callback can compare against the state of things
  // at the start of this layer's step.
  const std::uint32_t controllerGeneration = m_controllerGeneration;
  const std::uint32_t layerGeneration = layer.generation;
  return layer.current.Advance(seconds * RateOf(layer.current.State()), [&, index](const AnimationEvent& event) {
    if (!keepAlive) keepAlive = m_controller;
    m_eventFired.Raise(event);
    // Returning false drops the events still due. The controller must be compared first: a swap
    // may leave fewer layers, so the index might no longer exist. The layer counter alone is not
    // enough, since a swap rebuilds the layers and their counts begin again, so old and new could
    // both read 1.
    return m_controllerGeneration == controllerGeneration && m_layers[index].generation == layerGeneration;
  });
}

// State speed 1.5, animator speed 2 and parameter 0.5 give a rate of 1.5. A negative product
// becomes 0, which freezes the state instead of playing it backwards.
float Animator::RateOf(int state) const {
  const auto& definition = m_definition->States()[static_cast<std::size_t>(state)];
  float rate = definition.speed * m_speed;
  const auto parameter = static_cast<std::size_t>(definition.speedParameter);
  // The sign is tested on the int, because -1 cast to an unsigned index would be a huge number.
  if (definition.speedParameter >= 0 && parameter < m_parameters.size()) rate *= m_parameters[parameter];
  return NonNegative(rate);
}

std::uint32_t Animator::ParameterId(std::string_view name) { return AnimatorNameHash(name); }

void Animator::SetFloat(std::string_view name, float value) {
  const int index = ParameterIndex(AnimatorNameHash(name), name);
  if (index >= 0) m_parameters[static_cast<std::size_t>(index)] = value;
}

void Animator::SetFloat(std::uint32_t id, float value) {
  // The empty name makes a missing parameter show up in the log as "#id".
  const int index = ParameterIndex(id, {});
  if (index >= 0) m_parameters[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int index = ParameterIndex(AnimatorNameHash(name), name);
  return index >= 0 ? m_parameters[static_cast<std::size_t>(index)] : 0.f;
}

float Animator::GetFloat(std::uint32_t id) const {
  const int index = ParameterIndex(id, {});
  return index >= 0 ? m_parameters[static_cast<std::size_t>(index)] : 0.f;
}

int Animator::ParameterIndex(std::uint32_t id, std::string_view name) const {
  if (m_definition == nullptr) return -1;
  const int index = m_definition->FindParameter(id);
  if (index >= 0 && static_cast<std::size_t>(index) < m_parameters.size()) return index;
  ReportMissingParameter(id, name);
  return -1;
}

void Animator::ReportMissingParameter(std::uint32_t id, std::string_view name) const {
  // Once per controller and parameter: units set their parameters every frame.
  static std::set<std::uint64_t> reported;
  // The controller's name hash fills the upper 32 bits and the parameter id the lower: hash 2 and
  // id 5 give 8589934597. The set is shared by all animators, so many units with one controller
  // log a missing parameter once.
  const std::uint64_t key = (std::uint64_t{AnimatorNameHash(m_controller->Name())} << 32) | id;
  if (!reported.insert(key).second) return;
  const std::string shown = name.empty() ? fmt::format("#{}", id) : std::string(name);
  Log::Error(fmt::format("Animator controller '{}' has no float parameter '{}'", m_controller->Name(), shown),
             &GetGameObject());
}

void Animator::SetSpeed(float speed) { m_speed = NonNegative(speed); }

// Gives null for a layer out of range and for one with no state playing, and unlike ResolveState
// logs neither, so queries can be made freely.
const Animator::LayerPlayback* Animator::FindLayer(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return nullptr;
  const LayerPlayback& playback = m_layers[static_cast<std::size_t>(layer)];
  return playback.current.Active() ? &playback : nullptr;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const LayerPlayback* playback = FindLayer(layer);
  return playback != nullptr && CurrentStateName(layer) == state;
}

const std::string& Animator::CurrentStateName(int layer) const {
  const LayerPlayback* playback = FindLayer(layer);
  if (playback == nullptr) return kNoState;
  return m_definition->States()[static_cast<std::size_t>(playback->current.State())].name;
}

const AnimationClip* Animator::CurrentClip(int layer) const {
  const LayerPlayback* playback = FindLayer(layer);
  return playback != nullptr ? playback->current.Clip() : nullptr;
}

float Animator::CurrentClipLength(int layer) const {
  const AnimationClip* clip = CurrentClip(layer);
  return clip != nullptr ? clip->Length() : 0.f;
}

float Animator::NormalizedTime(int layer) const {
  const LayerPlayback* playback = FindLayer(layer);
  return playback != nullptr ? playback->current.NormalizedTime() : 0.f;
}

bool Animator::IsInTransition(int layer) const {
  const LayerPlayback* playback = FindLayer(layer);
  return playback != nullptr && playback->fading;
}

const RuntimeAnimatorController::ClipList& Animator::Clips() const {
  return m_controller ? m_controller->Clips() : kNoClips;
}

const Skeleton* Animator::GetSkeleton() const { return m_definition ? &m_definition->GetSkeleton() : nullptr; }

// The returned reference is to m_pose, which later sampling overwrites; copy it to keep a moment.
const Pose& Animator::CurrentPose() {
  if (m_poseDirty) {
    SamplePose();
    m_poseDirty = false;
  }
  return m_pose;
}

void Animator::SamplePose() {
  if (m_definition == nullptr) return;
  // Starting from the rest pose keeps joints that no current clip animates from holding values of
  // an earlier sample.
  m_definition->GetSkeleton().WriteRestPose(m_pose);
  for (const LayerPlayback& layer : m_layers) {
    if (!layer.current.Active()) continue;
    if (layer.fading) {
      // The copy holds what the lower layers produced and must be made before the current clip is
      // applied. Both sides of the blend then share one base, so joints that neither clip animates
      // come out unchanged.
      m_scratch.CopyFrom(m_pose);
      layer.source.Clip()->ApplyTo(m_scratch, layer.source.SampleTime());
    }
    layer.current.Clip()->ApplyTo(m_pose, layer.current.SampleTime());
    // AdvanceLayer ends the fade once elapsed reaches duration, so this weight stays below 1; 0.1
    // s into a 0.4 s fade it is 0.25.
    if (layer.fading) m_pose.BlendFrom(m_scratch, layer.fadeElapsed / layer.fadeDuration);
  }
}

}  // namespace engine
