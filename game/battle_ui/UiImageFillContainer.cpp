/*
 * Sets the fill of an image at once or moves it there over game time. Both smooth setters lead to
 * one routine, which writes each step through SetFillImmediately; the setter that takes a speed
 * first turns it into a duration. On an inactive widget no routine starts, and the end value and
 * the callback come within the call itself.
 */
#include "game/battle_ui/UiImageFillContainer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

float UiImageFillContainer::GetFillLevel() const {
  const engine::Image* filled = image.Get();
  return filled ? filled->FillAmount() : 0.f;
}

void UiImageFillContainer::SetFillImmediately(float value) {
  if (engine::Image* filled = image.Get()) filled->SetFillAmount(value);
}

void UiImageFillContainer::SetFillSmooth(float value, float duration, float delay, std::function<void()> endAction) {
  if (!IsActiveAndEnabled()) {
    SetFillImmediately(value);  // nothing runs on an inactive widget: the end at once
    if (endAction) endAction();
    return;
  }
  StartRoutine(FillRoutine(value, duration, delay, std::move(endAction)));
}

void UiImageFillContainer::SetFillWithCustomSpeed(float value, float amountPerSecond, float delay,
                                                  std::function<void()> endAction) {
  if (amountPerSecond <= 0.f) {
    engine::Log::Error("Fill speed must be above zero", &GetGameObject());
    SetFillImmediately(value);
    if (endAction) endAction();
    return;
  }
  // Going from 0.2 to 0.8 at 0.3 per second takes 0.6 / 0.3 = 2 seconds. The distance is measured
  // now, before the delay.
  const float duration = std::fabs(GetFillLevel() - value) / amountPerSecond;
  SetFillSmooth(value, duration, delay, std::move(endAction));
}

engine::Routine UiImageFillContainer::FillRoutine(float value, float duration, float delay,
                                                  std::function<void()> endAction) {
  if (delay > 0.f) co_await engine::Wait{delay};
  // Read after the delay, so a fill changed during the wait becomes the starting point and the
  // image does not jump.
  const float start = GetFillLevel();
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetFillImmediately(engine::Mathf::Lerp(start, value, t / duration));
    co_await engine::NextFrame{};
  }
  // The loop ends without writing the exact end value. A duration of zero skips the loop, and with
  // it the division, and lands here.
  SetFillImmediately(value);
  if (endAction) endAction();
}

}  // namespace game
