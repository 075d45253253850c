#pragma once
#include <string>

namespace engine {

// Progress of an asynchronous scene load. It completes on a later frame.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0.f;
  bool isDone = false;
  bool failed = false;
};

}  // namespace engine
