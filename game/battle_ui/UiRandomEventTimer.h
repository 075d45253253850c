#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class UiValueContainer;

// A countdown clock: after a pause of eventPresentationTime it counts
// timeInSeconds down to 00:00, raises the randomEvent channel, and starts
// again with the pause, for as long as it lives.
class UiRandomEventTimer : public engine::Component {
 public:
  engine::Ref<UiValueContainer> valueContainer;
  float timeInSeconds = 120.f;
  float eventPresentationTime = 5.f;

  float Timer() const { return timer; }
  // "mm:ss" of whole minutes and seconds, each at least two digits.
  static std::string ClockText(float seconds);
  // Starts another countdown routine alongside the running one.
  void ReloadTimer();

  void Start() override;

 private:
  engine::Routine CountDown();
  void ShowClock();

  float timer = 0.f;
};

}  // namespace game
