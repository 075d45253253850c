/*
 * Passes a level, a name and a health value on to their widgets, skipping those that are not set.
 */
#include "game/battle_ui/UiPlayerStatus.h"

#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UiPlayerStatus::SetupPlayer(int level, const std::string& name, const engine::Sprite&) {
  if (UiIntContainer* shown = levelContainer.Get()) shown->SetValue(level);
  if (UiValueContainer* shown = nameContainer.Get()) shown->SetValue(name);
}

void UiPlayerStatus::UpdateHp(float value) {
  // The value goes on as a fill amount without clamping, so callers pass a fraction from 0 to 1.
  if (UiImageFillContainer* fill = hpContainer.Get()) fill->SetFillImmediately(value);
}

}  // namespace game
