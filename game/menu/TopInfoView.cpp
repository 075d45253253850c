/*
 * Copies the profile's values into the top bar once at start and again whenever the source reports
 * a change; only the name comes from the view itself.
 */
#include "game/menu/TopInfoView.h"

#include "game/battle_ui/UiPlayerInfo.h"
#include "game/core/UiIntContainer.h"
#include "game/profile/TopInfoSetup.h"

namespace game {

void TopInfoView::Start() {
  if (TopInfoSetup* source = info.Get()) m_changed = source->Changed().Connect([this] { Refresh(); });
  Refresh();
}

void TopInfoView::Refresh() {
  const TopInfoSetup* source = info.Get();
  // Without a source the widgets keep what they last showed.
  if (!source) return;
  if (UiPlayerInfo* panel = player.Get()) {
    panel->SetupPlayer(source->Level(), playerName, source->XpFill(), source->XpText());
  }
  if (UiIntContainer* amount = gold.Get()) amount->SetValue(source->Gold());
  if (UiIntContainer* amount = diamonds.Get()) amount->SetValue(source->Diamonds());
}

}  // namespace game
