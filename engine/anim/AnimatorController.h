#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/Skeleton.h"

namespace engine {

// Named states in layers, each playing a clip, and float parameters with
// defaults. Layer 0 ("Base Layer") always exists; the first state added to a
// layer is where that layer starts. A state may name a float parameter that
// multiplies its playback speed (attack speed, run speed).
//
// Build it fully, then share it as std::shared_ptr<const AnimatorController>
// (register it with AnimatorControllerRegistry); states are never removed.
class AnimatorController final : public RuntimeAnimatorController {
 public:
  struct Parameter {
    std::string name;
    std::uint32_t id = 0;  // AnimatorNameHash(name)
    float defaultValue = 0.f;
  };
  struct StateOptions {
    int layer = 0;
    float speed = 1.f;             // the state's own playback speed factor
    std::string speedParameter{};  // optional float parameter multiplying it
  };
  struct State {
    std::string name;
    std::uint32_t id = 0;
    int layer = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.f;
    int speedParameter = -1;  // index into Parameters(), or -1
  };
  struct Layer {
    std::string name;
    int defaultState = -1;
  };

  explicit AnimatorController(std::string name, std::shared_ptr<const Skeleton> skeleton = DefaultSkeleton());

  // Adds a float parameter, or updates the default of an existing one; returns its index.
  int AddParameter(std::string name, float defaultValue = 0.f);
  int AddLayer(std::string name);
  // Adds a state and returns its index, or -1 (logged) for a missing clip, an
  // unknown layer or a name already used in that layer. A speed parameter that
  // does not exist yet is added with default 1.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, StateOptions options);
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
  // Makes a state where its layer starts; false (logged) when there is none of that name.
  bool SetDefaultState(std::string_view name, int layer = 0);

  const Skeleton& GetSkeleton() const { return *m_skeleton; }
  const std::shared_ptr<const Skeleton>& SharedSkeleton() const { return m_skeleton; }
  const std::vector<Parameter>& Parameters() const { return m_parameters; }
  const std::vector<State>& States() const { return m_states; }
  const std::vector<Layer>& Layers() const { return m_layers; }
  int FindParameter(std::uint32_t id) const;
  int FindState(std::string_view name, int layer = 0) const;

  const AnimatorController& Definition() const override { return *this; }
  const AnimationClip& StateClip(int state) const override;
  const ClipList& Clips() const override { return m_clips; }

  static std::shared_ptr<const Skeleton> DefaultSkeleton();

 private:
  void CheckClipFitsSkeleton(const AnimationClip& clip) const;

  std::shared_ptr<const Skeleton> m_skeleton;
  std::vector<Parameter> m_parameters;
  std::vector<State> m_states;
  std::vector<Layer> m_layers;
  ClipList m_clips;
};

}  // namespace engine
