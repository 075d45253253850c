#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace game {

// Shows a picture in an interface image.
class UiSpriteContainer : public engine::Component {
 public:
  engine::Ref<engine::Image> element;

  void SetSprite(const engine::Sprite& picture);
};

}  // namespace game
