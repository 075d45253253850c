#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object hierarchy, registered in code under a resource path.
// `build` fills a fresh, not-yet-awake root object.
struct Template {
  std::string path;
  std::function<void(GameObject& root)> build;

  // The path as the name all instances share, made on first use (and anew
  // after `path` changed): a battle instantiates shots every frame, and a
  // copy of a long path each time would be a heap call each time.
  const std::shared_ptr<const std::string>& SharedPath() const;

  mutable std::shared_ptr<const std::string> sharedPath{};
};

}  // namespace engine
