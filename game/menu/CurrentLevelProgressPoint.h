#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class UiIntContainer;

// One numbered point of the menu's progression strip: passed, current or ahead.
class CurrentLevelProgressPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> opened;
  engine::Ref<engine::GameObject> active;
  engine::Ref<engine::GameObject> closed;
  engine::Ref<UiIntContainer> cont;

  // Shows `status` (one of the three looks) and the number.
  void SetStatus(engine::GameObject* status, int levelCount);
};

}  // namespace game
