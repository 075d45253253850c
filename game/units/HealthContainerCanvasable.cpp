#include "game/units/HealthContainerCanvasable.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/core/SettingsLoader.h"

namespace game {

void HealthContainerCanvasable::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void HealthContainerCanvasable::Initialize(bool ourTeam) {
  const HealthBars& bars = SettingsLoader::GetSettings().healthContainer;
  SetShown(levelSingleImage, true);
  needShowIcon = true;
  m_ourTeam = ourTeam;
  fillDur = bars.hpBoxFillDuration;
  if (IsActiveAndEnabled()) StartRoutine(HideLevelIconLater(bars.levelIconHideAfter));
  HideBar();
}

engine::Routine HealthContainerCanvasable::HideLevelIconLater(float seconds) {
  co_await engine::Wait{seconds};
  needShowIcon = false;
  SetShown(levelImage, false);
  SetShown(levelSingleImage, false);
}

void HealthContainerCanvasable::HideBar() {
  if (needShowIcon) SetShown(levelIcon, true);
  SetShown(healthBar, false);
}

void HealthContainerCanvasable::ShowBar() {
  if (needShowIcon) SetShown(levelIcon, false);
  SetShown(healthBar, true);
}

void HealthContainerCanvasable::SetLevel(int lvl) { m_level = lvl; }

void HealthContainerCanvasable::SetValue(float currentHpInPercent, float /*timer*/) {
  if (currentHpInPercent >= 1.f) {
    HideBar();
  } else {
    ShowBar();
  }
  if (IsActiveAndEnabled()) StartRoutine(Fill(currentHpInPercent));
}

// Linear, one step a frame, ending exactly on the target. Several may run at
// once: each writes every frame until it ends.
engine::Routine HealthContainerCanvasable::Fill(float target) {
  const float start = SliderValue();
  const float duration = fillDur;
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetSliderValue(engine::Mathf::Lerp(start, target, t / duration));
    co_await engine::NextFrame{};
  }
  SetSliderValue(target);
}

}  // namespace game
