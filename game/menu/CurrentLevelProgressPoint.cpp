/*
 * Hides all three looks before showing the chosen one, so a repeated call leaves no earlier look
 * on; unset references are skipped.
 */
#include "game/menu/CurrentLevelProgressPoint.h"

#include "engine/core/GameObject.h"
#include "game/core/UiIntContainer.h"

namespace game {

void CurrentLevelProgressPoint::SetStatus(engine::GameObject* status, int levelCount) {
  for (engine::GameObject* look : {opened.Get(), active.Get(), closed.Get()}) {
    if (look) look->SetActive(false);
  }
  if (UiIntContainer* number = cont.Get()) number->SetValue(levelCount);
  if (status) status->SetActive(true);
}

}  // namespace game
