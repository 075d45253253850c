/*
 * Swaps a unit's display between two groups, the level badge and the health bar, and slides the
 * bar to each new ratio. Initialize prepares a life; SetValue then picks a group through HideBar
 * or ShowBar and starts Fill. needShowIcon gates the badge: once the icon timer clears it, hiding
 * the bar brings no badge back. Each of these switches ends in ShowCanvasWhileItShows, which works
 * out the canvas's enabled flag from the groups' own active flags.
 */
#include "game/units/HealthContainerCanvasable.h"

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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
  if (engine::Image* i = trackImage.Get()) i->SetSprite(ourTeam ? blueTrack : redTrack);
  fillDur = bars.hpBoxFillDuration;
  // A timer left from the previous life would hide this life's badge too early.
  m_iconTimer.Stop();
  m_iconHideAfter = bars.levelIconHideAfter;
  // A pooled unit is set up while still inactive: the timer then starts when it shows.
  if (IsActiveAndEnabled()) OnEnable();
  // Needs needShowIcon already set to true, or the badge group would stay hidden after a life
  // whose timer ran out.
  HideBar();
}

void HealthContainerCanvasable::OnEnable() {
  // A negative value means no timer is pending. The value is used up below, so enabling the object
  // again later does not restart the countdown.
  if (m_iconHideAfter < 0.f) return;
  m_iconTimer = StartRoutine(HideLevelIconLater(m_iconHideAfter));
  m_iconHideAfter = -1.f;
}

void HealthContainerCanvasable::SetAlwaysShown(bool shown) {
  alwaysShowBar = shown;
  if (engine::Text* t = healthFigure.Get()) t->GetGameObject().SetActive(shown);
}

void HealthContainerCanvasable::SetFigure(float currentHealth) {
  engine::Text* t = healthFigure.Get();
  if (!t || !alwaysShowBar) return;
  // Rounds up so that a unit with 0.2 health left reads 1, not 0; zero or a negative rest reads 0.
  const int shown = currentHealth > 0.f ? static_cast<int>(std::ceil(currentHealth)) : 0;
  t->SetText(std::to_string(shown));
}

engine::Routine HealthContainerCanvasable::HideLevelIconLater(float seconds) {
  co_await engine::Wait{seconds};
  needShowIcon = false;
  SetShown(levelImage, false);
  SetShown(levelSingleImage, false);
  SetShown(levelIcon.Get(), false);  // an empty group would still be walked by every layout
  ShowCanvasWhileItShows();
}

void HealthContainerCanvasable::ShowCanvasWhileItShows() {
  engine::Canvas* c = canvas.Get();
  if (!c) return;
  const engine::GameObject* bar = healthBar.Get();
  const engine::GameObject* icon = levelIcon.Get();
  // After the timer needShowIcon is false, so with the bar hidden as well the canvas goes off.
  const bool badgeShown = needShowIcon && icon && icon->ActiveSelf();
  c->SetEnabled((bar && bar->ActiveSelf()) || badgeShown);
}

void HealthContainerCanvasable::HideBar() {
  if (alwaysShowBar) {
    ShowBar();
    return;
  }
  if (needShowIcon) SetShown(levelIcon.Get(), true);
  SetShown(healthBar.Get(), false);
  ShowCanvasWhileItShows();
}

void HealthContainerCanvasable::ShowBar() {
  if (needShowIcon) SetShown(levelIcon.Get(), false);
  SetShown(healthBar.Get(), true);
  ShowCanvasWhileItShows();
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
  // While inactive the groups are already switched, but no fill starts and the slider keeps its
  // value.
  if (!IsActiveAndEnabled()) return;
  // Routines run in the order they started, so a newer fill always wrote last:
  // the older one only cost its frames.
  m_fill.Stop();
  m_fill = StartRoutine(Fill(currentHpInPercent));
}

float HealthContainerCanvasable::SliderValue() const {
  const engine::Slider* s = slider.Get();
  return s ? s->Value() : 0.f;
}

void HealthContainerCanvasable::SetSliderValue(float value) {
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

// Linear, one step a frame, ending exactly on the target.
engine::Routine HealthContainerCanvasable::Fill(float target) {
  // Starts from the value on display, so a fill that replaces a running one does not jump. From
  // 0.8 to 0.5 over 1 second, the slider stands at 0.65 after half a second. A duration of 0 skips
  // the loop, and with it the division, and goes straight to the target.
  const float start = SliderValue();
  const float duration = fillDur;
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetSliderValue(engine::Mathf::Lerp(start, target, t / duration));
    co_await engine::NextFrame{};
  }
  SetSliderValue(target);
}

}  // namespace game
