#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

// Shows a text or a number in a text element, at once or counting.
class UiValueContainer : public engine::Component {
 public:
  engine::Ref<engine::Text> textUi;

  void SetValue(std::string_view text);
  // The shortest form that reads back as the same float ("2.5", "10").
  void SetValue(float number);
  // Counts from `from` to `to` over `duration` seconds of game time, ending on `to`.
  void SetLerpValue(float from, float to, float duration);
};

}  // namespace game
