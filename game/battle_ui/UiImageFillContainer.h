#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

// A filled image (a cooldown overlay, a progress strip) set at once or animated.
// Several animations may run together; each writes the fill every frame.
class UiImageFillContainer : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

  float GetFillLevel() const;
  void SetFillImmediately(float value);
  // After `delay` seconds, from the fill then to `value` over `duration`
  // seconds of game time; ends on `value` exactly, then calls endAction.
  void SetFillSmooth(float value, float duration, float delay = 0.f, std::function<void()> endAction = {});
  // The same with duration = |current fill - value| / amountPerSecond.
  void SetFillWithCustomSpeed(float value, float amountPerSecond, float delay = 0.f,
                              std::function<void()> endAction = {});

 private:
  engine::Routine FillRoutine(float value, float duration, float delay, std::function<void()> endAction);
};

}  // namespace game
