#include "game/units/LowHPTargetDetector.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

bool LowHPTargetDetector::LookForTarget(engine::Transform*& target) {
  target = nullptr;
  if (!QueryCandidates()) return false;
  transformDictionary.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    engine::GameObject& object = colliders[i]->GetGameObject();
    Unit* unit = object.GetComponent<Unit>();
    if (!unit) {
      engine::Log::Error(fmt::format("Collider on layer {} doesn't have \"Unit\" script", object.Layer()), &object);
      continue;
    }
    const UnitHealth* health = unit->Health();
    if (!health) continue;  // nothing to heal
    // Units at full health are never healing targets. Left out before the
    // sort, their one large tie no longer has its facing places worked out.
    const float ratio = health->CurrentHPInPercent();
    if (ratio == 1.f) continue;
    transformDictionary.push_back({ratio, static_cast<int>(i), &unit->UnitTransform()});
  }
  SortByKey(transformDictionary);
  const engine::Transform* self = tr.Get();
  for (const Candidate<engine::Transform>& c : transformDictionary) {
    if (c.value == self || IsVisible(*c.value)) {
      target = c.value;
      break;
    }
  }
  ClearBuffers();
  return target != nullptr;
}

}  // namespace game
