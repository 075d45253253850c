#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

// A floating damage number: shown opaque for DamageFiguresShowTime, faded
// out over DamageAlphaHideDuration, then handed back through its callback
// and deactivated.
class DamageFigureController : public engine::Component {
 public:
  using AfterOff = std::function<void(engine::GameObject&)>;

  engine::Ref<engine::Text> tmp;
  float maxAlpha = 1.f;
  float minAlpha = 0.f;
  float riseSpeed = 0.f;  // world units a second, while shown

  // The text's colour from now on (alpha still fades): heals show green.
  void SetTint(engine::Color color);

  void Show(float damageValue, AfterOff DoAfterOff);

  void Start() override { TakeStartState(); }

 private:
  void TakeStartState();
  engine::Routine ShowAndFade();
  void SetAlpha(float alpha);
  void Rise();

  engine::Color startColor = engine::Color::White();
  float showWaiter = 1.5f;
  float hideDuration = 0.5f;
  bool m_started = false;
  AfterOff doAfterOff;
  engine::RoutineHandle m_showing;
};

}  // namespace game
