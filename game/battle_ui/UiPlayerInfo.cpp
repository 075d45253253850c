/*
 * Fills a panel with a player's level, name and experience. Both SetupPlayer overloads show the
 * identity the same way and differ in the progress: one derives the bar and its text from an XP
 * number, the other takes them ready-made. A widget that is not set is skipped.
 */
#include "game/battle_ui/UiPlayerInfo.h"

#include <algorithm>
#include <string>

#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UiPlayerInfo::SetupPlayer(int level, const std::string& name, int xp) {
  ShowIdentity(level, name);
  UpdateXp(xp);
}

void UiPlayerInfo::SetupPlayer(int level, const std::string& name, float fill, const std::string& xpText) {
  ShowIdentity(level, name);
  ShowProgress(fill, xpText);
}

// 45 XP fills the bar to 0.45. 250 XP gives 2.5, which ShowProgress cuts to 1 while the text still
// reads 250.
void UiPlayerInfo::UpdateXp(int xp) { ShowProgress(static_cast<float>(xp) / FullXp, std::to_string(xp)); }

void UiPlayerInfo::ShowProgress(float fill, const std::string& xpText) {
  if (UiImageFillContainer* bar = xpContainer.Get()) bar->SetFillImmediately(std::clamp(fill, 0.f, 1.f));
  if (UiValueContainer* shown = xpAmountContainer.Get()) shown->SetValue(xpText);
}

void UiPlayerInfo::ShowIdentity(int level, const std::string& name) {
  if (UiIntContainer* shown = levelContainer.Get()) shown->SetValue(level);
  if (UiValueContainer* shown = nameContainer.Get()) shown->SetValue(name);
}

}  // namespace game
