#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The game-speed button: each click moves the engine's time scale on through
// 1x, 2x, 3x and back to 1x, so the whole battle (bot, gold, cooldowns,
// routines) runs faster, and shows that speed's picture.
class UiTimeScale : public engine::Component {
 public:
  static constexpr std::array<float, 3> timeScales{1.f, 2.f, 3.f};

  std::vector<engine::Sprite> timeScalesSprites;  // one per speed, same order
  engine::Ref<engine::Text> caption;              // optional: shows "1×", "2×", "3×"

  int Index() const { return index; }
  void ChangeTimeScale();

  void Start() override;
  // A scene that goes away takes its speed with it: the next one starts at 1x,
  // as its button shows.
  void OnDestroy() override;

 private:
  void ShowSpeed();

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  int index = 0;
  engine::EventConnection m_click;
};

}  // namespace game
