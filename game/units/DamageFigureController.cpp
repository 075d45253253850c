#include "game/units/DamageFigureController.h"

#include <fmt/format.h>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsLoader.h"

namespace game {

// Also from Show: a figure may be shown before it ever ran.
void DamageFigureController::TakeStartState() {
  if (m_started) return;
  m_started = true;
  const HealthBars& bars = SettingsLoader::GetSettings().healthContainer;
  if (engine::Text* text = tmp.Get()) startColor = text->color;
  showWaiter = bars.DamageFiguresShowTime;
  hideDuration = bars.DamageAlphaHideDuration;
}

void DamageFigureController::Show(float damageValue, AfterOff DoAfterOff) {
  TakeStartState();
  if (engine::Text* text = tmp.Get()) text->SetText(fmt::format("{}", damageValue));
  doAfterOff = std::move(DoAfterOff);
  GetGameObject().SetActive(true);
  if (!IsActiveAndEnabled()) return;  // under an inactive parent: nothing can run
  // A figure shown again starts its time over.
  m_showing.Stop();
  SetAlpha(maxAlpha);
  m_showing = StartRoutine(ShowAndFade());
}

void DamageFigureController::Rise() {
  if (riseSpeed == 0.f) return;
  engine::Transform& tr = GetTransform();
  tr.SetPosition(tr.Position() + engine::Vec3{0.f, riseSpeed * engine::Time::DeltaTime(), 0.f});
}

void DamageFigureController::SetTint(engine::Color color) {
  TakeStartState();
  startColor = {color.r, color.g, color.b, startColor.a};
}

void DamageFigureController::SetAlpha(float alpha) {
  if (engine::Text* text = tmp.Get()) text->color = {startColor.r, startColor.g, startColor.b, alpha};
}

engine::Routine DamageFigureController::ShowAndFade() {
  // Frame by frame rather than one wait, so the figure can rise meanwhile.
  for (float t = 0.f; t < showWaiter; t += engine::Time::DeltaTime()) {
    Rise();
    co_await engine::NextFrame{};
  }
  for (float t = 0.f; t < hideDuration; t += engine::Time::DeltaTime()) {
    SetAlpha(engine::Mathf::Lerp(maxAlpha, minAlpha, t / hideDuration));
    Rise();
    co_await engine::NextFrame{};
  }
  SetAlpha(minAlpha);
  if (AfterOff done = doAfterOff) done(GetGameObject());
  GetGameObject().SetActive(false);
}

}  // namespace game
