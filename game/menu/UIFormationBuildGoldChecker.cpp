/*
 * Keeps the gold left for the formation and redraws its text and bar after each accepted change.
 */
#include "game/menu/UIFormationBuildGoldChecker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/PosFill.h"

namespace game {

void UIFormationBuildGoldChecker::Set(bool isLerpFill) {
  if (engine::Text* text = intCont.Get()) text->SetInt(m_currentGold);
  PosFill* fill = fillBg.Get();
  if (!fill) return;
  // The casts avoid integer division: 12 of 30 gives 0.4, not 0.
  const float share = static_cast<float>(m_currentGold) / static_cast<float>(maxGold);
  if (isLerpFill) {
    fill->LerpFill(share);
  } else {
    fill->Fill(share);
  }
}

bool UIFormationBuildGoldChecker::Spend(int value, bool isLerpFill) {
  // Spending down to exactly zero is allowed: with 5 left, 5 passes and 6 is refused.
  if (m_currentGold - value < 0) {
    engine::Log::Error("Can't spend because gold cannot be less than zero", &GetGameObject());
    return false;
  }
  m_currentGold -= value;
  Set(isLerpFill);
  return true;
}

void UIFormationBuildGoldChecker::Add(int value, bool isLerpFill) {
  // Capped at the full budget: 28 + 5 gives 30.
  m_currentGold = std::min(m_currentGold + value, maxGold);
  Set(isLerpFill);
}

}  // namespace game
