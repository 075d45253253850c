#pragma once
#include "engine/core/Ref.h"
#include "game/core/UiCountingText.h"

namespace engine {
class Text;
}

namespace game {

// Shows an integer in a text element, at once or counting up (or down).
// SetLerpValue counts (UiCountingText).
class UiIntContainer : public UiCountingText<int> {
 public:
  engine::Ref<engine::Text> textUi;

  void SetValue(int n) override;
  int ShownValue() const { return m_shown; }

 private:
  int m_shown = 0;
};

}  // namespace game
