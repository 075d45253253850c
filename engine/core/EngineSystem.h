#pragma once

namespace engine {

class Scene;

// An engine module that steps with the frame (physics, navigation, input...).
// Systems are created before and destroyed after every scene object.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameBegin() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnLateFrame() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneUnloaded(const Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
