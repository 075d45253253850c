#pragma once

namespace engine {

class Collider;

// Implemented by components that want to hear when colliders start or stop
// overlapping a trigger. Both objects of a pair hear about it: the trigger's
// object is told about the other collider, the other's object about the
// trigger. Each pair enters once and exits once, also when one side is
// disabled or destroyed. Called from the physics step.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
