#include "game/units/HealthContainerCanvasable.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"

namespace game {

void HealthContainerCanvasable::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void HealthContainerCanvasable::SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

void HealthContainerCanvasable::Initialize(bool ourTeam) {
  const HealthBars& bars = SettingsLoader::GetSettings().healthContainer;
  SetShown(levelSingleImage, true);
  needShowIcon = true;
  const engine::Sprite& badge = ourTeam ? blueLevel : redLevel;
  if (engine::Image* i = levelImage.Get()) i->SetSprite(badge);
  if (engine::Image* i = levelSingleImage.Get()) i->SetSprite(badge);
  if (engine::Image* i = fillBarImage.Get()) i->SetSprite(ourTeam ? blueFill : redFill);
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
  if (needShowIcon) SetShown(levelIcon.Get(), true);
  SetShown(healthBar.Get(), false);
}

void HealthContainerCanvasable::ShowBar() {
  if (needShowIcon) SetShown(levelIcon.Get(), false);
  SetShown(healthBar.Get(), true);
}

void HealthContainerCanvasable::SetLevel(int lvl) {
  if (UiIntContainer* l = level.Get()) l->SetValue(lvl);
  if (UiIntContainer* l = levelSingle.Get()) l->SetValue(lvl);
}

void HealthContainerCanvasable::SetValue(float currentHpInPercent, float /*timer*/) {
  if (currentHpInPercent >= 1.f) {
    HideBar();
  } else {
    ShowBar();
  }
  if (IsActiveAndEnabled()) StartRoutine(Fill(currentHpInPercent));
}

float HealthContainerCanvasable::SliderValue() const {
  const engine::Slider* s = slider.Get();
  return s ? s->Value() : 0.f;
}

void HealthContainerCanvasable::SetSliderValue(float value) {
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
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
