#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class PosFill;

// The gold budget of the formation being built on the menu field: 30 at every
// menu load, spent by each placed unit and given back when one leaves. Never
// below zero, never above 30.
class UIFormationBuildGoldChecker : public engine::Component {
 public:
  static constexpr int maxGold = 30;

  engine::Ref<engine::Text> intCont;  // shows the gold left
  engine::Ref<PosFill> fillBg;        // shows it as a share of 30

  static UIFormationBuildGoldChecker* Instance() { return s_instance.Get(); }
  static void SetInstance(UIFormationBuildGoldChecker* checker) { s_instance = checker; }

  int CurrentGold() const { return m_currentGold; }
  void Set(bool isLerpFill);
  bool EnoughGold(int value) const { return m_currentGold >= value; }
  // False (logged) when it would go below zero; nothing is spent then.
  bool Spend(int value, bool isLerpFill);
  void Add(int value, bool isLerpFill);

  void Start() override { Set(false); }

 private:
  static inline engine::Ref<UIFormationBuildGoldChecker> s_instance;
  int m_currentGold = maxGold;
};

}  // namespace game
