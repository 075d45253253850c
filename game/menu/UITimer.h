#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class UiValueContainer;

// A countdown shown as "mm:ss": holds the full time for
// `eventPresentationTime` seconds, then counts down to 00:00 and stays there.
class UITimer : public engine::Component {
 public:
  engine::Ref<UiValueContainer> valueContainer;
  float timeInSeconds = 120.f;
  float eventPresentationTime = 5.f;

  void Start() override;
  void TimerTextSetup();
  float Timer() const { return m_timer; }
  // "02:00" for 120 s; whole minutes and seconds, at least two digits each.
  static std::string Format(float seconds);

 private:
  engine::Routine CountDown();

  float m_timer = 0.f;
};

}  // namespace game
