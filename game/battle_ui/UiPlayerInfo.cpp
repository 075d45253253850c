#include "game/battle_ui/UiPlayerInfo.h"

#include <string>

#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UiPlayerInfo::SetupPlayer(int level, const std::string& name, int xp) {
  if (UiIntContainer* shown = levelContainer.Get()) shown->SetValue(level);
  if (UiValueContainer* shown = nameContainer.Get()) shown->SetValue(name);
  UpdateXp(xp);
}

void UiPlayerInfo::UpdateXp(int xp) {
  if (UiImageFillContainer* fill = xpContainer.Get()) fill->SetFillImmediately(static_cast<float>(xp) / FullXp);
  if (UiValueContainer* shown = xpAmountContainer.Get()) shown->SetValue(std::to_string(xp));
}

}  // namespace game
