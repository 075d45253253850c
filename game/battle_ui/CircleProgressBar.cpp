#include "game/battle_ui/CircleProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void CircleProgressBar::Start() {
  if (!fillSprite) engine::Log::Error("Cannot find shader property", &GetGameObject());
}

void CircleProgressBar::StartFill(float duration, FillEnded onFillEndedAction) {
  m_isUsing = true;
  SetFill(0.f);
  StartRoutine(FillRoutine(duration, std::move(onFillEndedAction)));
}

engine::Routine CircleProgressBar::FillRoutine(float duration, FillEnded onFillEndedAction) {
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetFill(t / duration);
    co_await engine::NextFrame{};
  }
  SetFill(1.f);
  m_isUsing = false;
  // Last: the action may deactivate this bar, which ends the routine.
  if (onFillEndedAction) onFillEndedAction(*this);
}

void CircleProgressBar::SetFill(float fill) {
  m_fill = engine::Mathf::Clamp01(fill);
  // The image's radial fill shows the closed part of the ring.
  if (engine::Image* image = fillSprite.Get()) image->SetFillAmount(m_fill);
}

float CircleProgressBar::Arc() const { return engine::Mathf::Lerp(360.f, 0.f, m_fill); }

}  // namespace game
