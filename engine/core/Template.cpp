/*
 * Remakes the cached shared name only when it no longer matches the path.
 */
#include "engine/core/Template.h"

namespace engine {

const std::shared_ptr<const std::string>& Template::SharedPath() const {
  if (!sharedPath || *sharedPath != path) sharedPath = std::make_shared<const std::string>(path);
  return sharedPath;
}

}  // namespace engine
