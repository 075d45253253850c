#include "game/menu/TopInfoView.h"

#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/profile/TopInfoSetup.h"

namespace game {

void TopInfoView::Start() {
  if (TopInfoSetup* source = info.Get()) m_changed = source->Changed().Connect([this] { Refresh(); });
  Refresh();
}

void TopInfoView::Refresh() {
  const TopInfoSetup* source = info.Get();
  if (!source) return;
  if (UiIntContainer* level = levelContainer.Get()) level->SetValue(source->Level());
  if (UiValueContainer* xp = xpContainer.Get()) xp->SetValue(source->XpText());
  if (UiImageFillContainer* fill = xpFillContainer.Get()) fill->SetFillImmediately(source->XpFill());
  if (UiIntContainer* amount = gold.Get()) amount->SetValue(source->Gold());
  if (UiIntContainer* amount = diamonds.Get()) amount->SetValue(source->Diamonds());
}

}  // namespace game
