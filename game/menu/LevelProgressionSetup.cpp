/*
 * Numbers the child points from 1 in the order the search returns them and picks each look by
 * comparing with CurrentPoint: the fourth gets opened, the fifth active, the sixth closed.
 */
#include "game/menu/LevelProgressionSetup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/menu/CurrentLevelProgressPoint.h"

namespace game {

void LevelProgressionSetup::Start() {
  std::vector<CurrentLevelProgressPoint*> points;
  GetGameObject().GetComponentsInChildren(points, true);
  int n = 0;
  for (CurrentLevelProgressPoint* point : points) {
    ++n;
    engine::GameObject* look = n < CurrentPoint    ? point->opened.Get()
                               : n == CurrentPoint ? point->active.Get()
                                                   : point->closed.Get();
    point->SetStatus(look, n);
  }
}

}  // namespace game
