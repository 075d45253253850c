#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StatePlayback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InlineVector.h"

namespace engine {

// Plays a controller's states on an object. Each frame (Update, scaled time)
// every layer's current state advances by
//   delta x state speed x its speed parameter (if any) x Speed(),
// and the events its clip passes are raised on EventFired(), each exactly
// once per pass, also when one frame jumps over several. While the component
// is disabled nothing advances and no event fires.
//
// Play restarts a state (also the one already playing); CrossFade restarts the
// target and blends the pose from the state it leaves, which keeps playing but
// fires no more events. Layers above 0 override the joints their clips animate.
//
// An animator without a controller does nothing: plays and queries quietly
// fail. An unknown state or layer is logged and leaves the playback as it was.
class Animator : public Component {
 public:
  Animator() = default;
  static constexpr int kBaseLayer = 0;

  // Swapping to a controller with the same Definition (an override of the same
  // base, say) keeps states, times and parameters and only swaps the clips;
  // any other controller resets parameters to its defaults and starts each
  // layer's default state. Null removes the controller.
  void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
  const std::shared_ptr<const RuntimeAnimatorController>& Controller() const { return m_controller; }
  bool HasController() const { return m_controller != nullptr; }

  // Starts a state at a normalized time (0..1). False when the animator has no
  // controller, or (logged) when the state or layer does not exist.
  bool Play(std::string_view state, int layer = kBaseLayer, float normalizedTime = 0.f);
  // Fades into a state over a fraction of the current state's clip length (the
  // length of the state being left); without a current state, or for a
  // duration <= 0, it plays at once. Same failures as Play.
  bool CrossFade(std::string_view state, float normalizedDuration, int layer = kBaseLayer);
  bool CrossFadeInFixedTime(std::string_view state, float seconds, int layer = kBaseLayer);

  // Float parameters. Hot code passes the id (AnimatorNameHash of the name).
  // An unknown parameter is logged once per controller and name; GetFloat then reads 0.
  void SetFloat(std::string_view name, float value);
  void SetFloat(std::uint32_t id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(std::uint32_t id) const;
  static std::uint32_t ParameterId(std::string_view name);

  // Multiplies the playback of every layer; negative values count as 0.
  void SetSpeed(float speed);
  float Speed() const { return m_speed; }

  // Queries of a layer's current state (the fade target while fading). An
  // empty or unknown layer reads as: no state, 0 time, 0 length.
  bool IsInState(std::string_view state, int layer = kBaseLayer) const;
  const std::string& CurrentStateName(int layer = kBaseLayer) const;
  const AnimationClip* CurrentClip(int layer = kBaseLayer) const;
  float CurrentClipLength(int layer = kBaseLayer) const;
  // Loops completed plus the fraction of the current loop (up to 1 for a clip
  // that does not loop).
  float NormalizedTime(int layer = kBaseLayer) const;
  bool IsInTransition(int layer = kBaseLayer) const;
  int LayerCount() const { return static_cast<int>(m_layers.size()); }

  // The distinct clips of the controller (with overrides applied); empty without one.
  const RuntimeAnimatorController::ClipList& Clips() const;
  // The controller's skeleton, or null without a controller.
  const Skeleton* GetSkeleton() const;

  // The pose at the current time: sampled when asked and kept until the
  // playback moves. Empty without a controller.
  const Pose& CurrentPose();

  // Raised for each clip event passed. Listeners may play states or swap the
  // controller; the events of a restarted layer that were still due in that
  // step are dropped.
  Event<const AnimationEvent&>& EventFired() { return m_eventFired; }

  // Steps all layers by `seconds` of game time. The engine calls it each frame
  // through Update; call it directly only to step an animator by hand.
  void Advance(float seconds);

  void Update() override;

 private:
  static constexpr std::size_t kInlineLayers = 2;
  static constexpr std::size_t kInlineParameters = 12;
  struct LayerPlayback {
    StatePlayback current;
    StatePlayback source;  // the state faded out, while fading
    bool fading = false;
    float fadeElapsed = 0.f;
    float fadeDuration = 0.f;
    std::uint32_t generation = 0;  // changes whenever the layer restarts
  };

  bool AdvanceLayer(std::size_t layer, float seconds, std::shared_ptr<const RuntimeAnimatorController>& keepAlive);
  int ResolveState(std::string_view state, int layer) const;
  void StartState(int layer, int state, float normalizedTime);
  void FadeToState(int layer, int state, float seconds);
  float RateOf(int state) const;
  int ParameterIndex(std::uint32_t id, std::string_view name) const;
  void ReportMissingParameter(std::uint32_t id, std::string_view name) const;
  void ResetToDefinition();
  void RebindClips();
  void SamplePose();
  const LayerPlayback* FindLayer(int layer) const;

  // What every update reads comes first, the layers and parameters inline:
  // a unit's controller has one layer and ten parameters.
  const AnimatorController* m_definition = nullptr;  // inside m_controller
  float m_speed = 1.f;
  std::uint32_t m_controllerGeneration = 0;
  InlineVector<LayerPlayback, kInlineLayers> m_layers;
  InlineVector<float, kInlineParameters> m_parameters;
  std::shared_ptr<const RuntimeAnimatorController> m_controller;
  Event<const AnimationEvent&> m_eventFired;
  Pose m_pose;
  Pose m_scratch;
  bool m_poseDirty = true;
};

}  // namespace engine
