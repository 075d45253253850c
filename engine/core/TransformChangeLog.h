#pragma once
#include <vector>

namespace engine {

// For one watcher of many transforms (the physics world's colliders): the
// watched transforms whose world pose may have changed since it last
// looked, by the id each was watched with, or `all` when that is unknown
// (a change above a watched one, a transform watched twice).
struct TransformChangeLog {
  std::vector<int> ids;
  bool all = true;
};

}  // namespace engine
