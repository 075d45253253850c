#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The scene's battle camera as core code sees it: the camera publishes itself
// when it wakes (it lives above core, so core cannot ask for it). Reads null
// once that camera is destroyed, as its Instance does.
class SceneCamera {
 public:
  static engine::Transform* Transform() {
    engine::Component* camera = s_camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
  }
  static void Publish(engine::Component& camera) { s_camera = camera; }

 private:
  static inline engine::Ref<engine::Component> s_camera;
};

}  // namespace game
