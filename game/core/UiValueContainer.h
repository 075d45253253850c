#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/UiCountingText.h"

namespace engine {
class Text;
}

namespace game {

// Shows a text or a number in a text element, at once or counting.
// SetLerpValue counts (UiCountingText).
class UiValueContainer : public UiCountingText<float> {
 public:
  engine::Ref<engine::Text> textUi;

  void SetValue(std::string_view text);
  // The shortest form that reads back as the same float ("2.5", "10").
  void SetValue(float number) override;
};

}  // namespace game
