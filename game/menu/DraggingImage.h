#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The card picture that follows the finger while a card is dragged over the
// interface. Lives on a child of a full-screen interface object.
class DraggingImage : public engine::Component {
 public:
  engine::Ref<engine::Image> bgImage;

  void Show(const engine::Sprite& picture, engine::Vec2 screen);
  void MoveTo(engine::Vec2 screen);
  void Hide();
  bool Shown() const;

  void Awake() override;

 private:
  engine::Ref<engine::RectTransform> m_rect;
};

}  // namespace game
