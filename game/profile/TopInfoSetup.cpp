/*
 * Each setter stores its value before raising the event, so a listener reading the getters sees
 * the new one; setting an equal value raises it too.
 */
#include "game/profile/TopInfoSetup.h"

namespace game {

void TopInfoSetup::SetLevel(int level) {
  m_level = level;
  m_changed.Raise();
}

void TopInfoSetup::SetXpText(std::string text) {
  m_xpText = std::move(text);
  m_changed.Raise();
}

void TopInfoSetup::SetXpFill(float fill) {
  m_xpFill = fill;
  m_changed.Raise();
}

void TopInfoSetup::SetGold(int gold) {
  m_gold = gold;
  m_changed.Raise();
}

void TopInfoSetup::SetDiamonds(int diamonds) {
  m_diamonds = diamonds;
  m_changed.Raise();
}

}  // namespace game
