#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// A unit's world-space health bar: a level badge while unhurt, a side-coloured
// bar once hurt. Built from the settings' bar template; its controls are found
// in the template's children.
class HealthContainerCanvasable : public engine::Component {
 public:
  void Initialize(bool ourTeam);
  void SetLevel(int lvl);
  void SetValue(float currentHpInPercent, float timer = 0.f);
  void HideBar();
  void ShowBar();
};

}  // namespace game
