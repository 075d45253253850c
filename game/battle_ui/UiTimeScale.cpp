/*
 * Steps the engine-wide time scale through a fixed list on each click. The index is the one record
 * of the current speed: the scale, the picture and the caption are all taken from it.
 */
#include "game/battle_ui/UiTimeScale.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UiTimeScale::Start() {
  button = GetGameObject().GetComponent<engine::Button>();
  image = GetGameObject().GetComponent<engine::Image>();
  if (engine::Button* b = button.Get()) m_click = b->onClick.Connect([this] { ChangeTimeScale(); });
  ShowSpeed();
}

void UiTimeScale::ChangeTimeScale() {
  // Wraps around after the last entry: from index 2 of three, (2 + 1) % 3 is 0.
  index = (index + 1) % static_cast<int>(timeScales.size());
  engine::Time::SetTimeScale(timeScales[static_cast<std::size_t>(index)]);
  ShowSpeed();
}

void UiTimeScale::ShowSpeed() {
  engine::Image* picture = image.Get();
  // With fewer pictures than speeds, the previous picture stays and the caption still changes.
  if (picture && index < static_cast<int>(timeScalesSprites.size())) {
    picture->SetSprite(timeScalesSprites[static_cast<std::size_t>(index)]);
  }
  if (engine::Text* text = caption.Get()) {
    text->SetText(fmt::format("{}\u00d7", static_cast<int>(timeScales[static_cast<std::size_t>(index)])));
  }
}

void UiTimeScale::OnDestroy() {
  // At index 0 this button has nothing to undo, so the scale is left alone.
  if (index != 0) engine::Time::SetTimeScale(1.f);
}

}  // namespace game
