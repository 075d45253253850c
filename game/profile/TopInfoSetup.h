#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The menu's top bar: level, XP bar and text, gold and diamonds. Holds what it
// was last told; the bar's widgets follow through Changed.
class TopInfoSetup : public engine::Component {
 public:
  void SetLevel(int level);
  void SetXpText(std::string text);
  void SetXpFill(float fill);
  void SetGold(int gold);
  void SetDiamonds(int diamonds);

  int Level() const { return m_level; }
  const std::string& XpText() const { return m_xpText; }
  float XpFill() const { return m_xpFill; }
  int Gold() const { return m_gold; }
  int Diamonds() const { return m_diamonds; }

  engine::Event<>& Changed() { return m_changed; }

 private:
  int m_level = 0;
  std::string m_xpText;
  float m_xpFill = 0.f;
  int m_gold = 0;
  int m_diamonds = 0;
  engine::Event<> m_changed;
};

}  // namespace game
