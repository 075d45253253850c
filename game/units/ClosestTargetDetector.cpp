/*
 * Sorts the queried candidates by squared distance and takes the first visible one, so farther
 * candidates need no visibility check.
 */
#include "game/units/ClosestTargetDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

bool ClosestTargetDetector::LookForTarget(engine::Transform*& target) {
  target = nullptr;
  if (!QueryCandidates()) return false;
  transformDictionary.clear();
  const engine::Vec3 origin = Origin();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    engine::Transform& candidate = colliders[i]->GetTransform();
    // Squared distances sort like real ones without a root: 3 and 4 units give 9 and 16.
    transformDictionary.push_back(
        {engine::Vec3::SqrDistance(origin, candidate.Position()), static_cast<int>(i), &candidate});
  }
  SortByKey(transformDictionary);
  for (const Candidate<engine::Transform>& c : transformDictionary) {
    if (IsVisible(*c.value)) {
      target = c.value;
      break;
    }
  }
  ClearBuffers();
  return target != nullptr;
}

}  // namespace game
