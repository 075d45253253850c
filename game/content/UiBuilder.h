#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace game {

// Small helpers for screens built in code: a screen canvas at the reference
// resolution (1920 x 1080, landscape) and the few controls they are made of.
// Positions and sizes are in canvas units; anchors are fractions of the parent.
class UiBuilder {
 public:
  static engine::GameObject& ScreenCanvas(engine::Scene& scene, std::string_view name, int sortingOrder = 0);
  static engine::GameObject& Child(engine::GameObject& parent, std::string_view name);
  static engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                                      engine::Vec2 size);
  // A rounded panel filling `size` at `anchor`.
  static engine::Image& Panel(engine::GameObject& parent, std::string_view name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, engine::Color fill);
  static engine::Text& Label(engine::GameObject& parent, std::string_view name, std::string_view text,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize);
  // A rounded button with a centred caption.
  static engine::Button& TextButton(engine::GameObject& parent, std::string_view name, std::string_view caption,
                                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                    engine::Color fill);
};

}  // namespace game
