#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The reward icons and the readable text style the reward screens share.
class RewardIconArt {
 public:
  static constexpr engine::Color Gold{1.f, 0.8f, 0.22f, 1.f};
  static constexpr engine::Color GoldDark{0.55f, 0.38f, 0.05f, 1.f};
  static constexpr engine::Color Board{0.13f, 0.16f, 0.26f, 0.97f};
  static constexpr engine::Color Tile{0.2f, 0.24f, 0.37f, 1.f};
  static constexpr engine::Color Ink{0.97f, 0.97f, 1.f, 1.f};
  static constexpr engine::Color Claim{0.3f, 0.72f, 0.32f, 1.f};

  static engine::GameObject& Coin(engine::GameObject& parent, engine::Vec2 position, float size);
  static engine::GameObject& Diamond(engine::GameObject& parent, engine::Vec2 position, float size);
  static engine::GameObject& Xp(engine::GameObject& parent, engine::Vec2 position, float size);
  static engine::GameObject& Card(engine::GameObject& parent, engine::Vec2 position, float size);
  // Bold light text with a strong shadow, readable on the dark boards and on the field.
  static engine::Text& Caption(engine::GameObject& parent, std::string_view name, std::string_view text,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                               engine::Color color = Ink);
};

}  // namespace game
