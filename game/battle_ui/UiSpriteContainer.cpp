/*
 * Passes a sprite on to the image it refers to, if there is one.
 */
#include "game/battle_ui/UiSpriteContainer.h"

#include "engine/ui/Image.h"

namespace game {

void UiSpriteContainer::SetSprite(const engine::Sprite& picture) {
  if (engine::Image* image = element.Get()) image->SetSprite(picture);
}

}  // namespace game
