#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

// Shows an integer in a text element, at once or counting up (or down).
class UiIntContainer : public engine::Component {
 public:
  engine::Ref<engine::Text> textUi;

  void SetValue(int n);
  // Counts from `from` to `to` over `duration` seconds of game time, one step
  // a frame (the interpolated value truncated toward zero), ending on `to`.
  void SetLerpValue(int from, int to, float duration);
  int ShownValue() const { return m_shown; }

  int m_shown = 0;
};

}  // namespace game
