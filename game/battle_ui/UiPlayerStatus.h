#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <string>

namespace game {

class UiImageFillContainer;
class UiIntContainer;
class UiValueContainer;

// One line of the versus header: a faction's level, name and its main building's health.
class UiPlayerStatus : public engine::Component {
 public:
  engine::Ref<UiIntContainer> levelContainer;
  engine::Ref<UiValueContainer> nameContainer;
  engine::Ref<UiImageFillContainer> hpContainer;

  // `level` as shown (stored + 1). The icon is not shown.
  void SetupPlayer(int level, const std::string& name, const engine::Sprite& icon = {});
  void UpdateHp(float value);
};

}  // namespace game
