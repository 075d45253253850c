#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object hierarchy, registered in code under a resource path.
// `build` fills a fresh, not-yet-awake root object.
struct Template {
  std::string path;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
