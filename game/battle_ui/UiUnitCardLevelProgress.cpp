/*
 * Shows a card's level, its upgrade progress and whether it can be upgraded. The two initializers
 * set everything at once, while FillNewAmount changes the texts and pictures immediately and lets
 * a routine move the slider. The initializers are told whether an upgrade is possible;
 * FillNewAmount works it out from the progress.
 */
#include "game/battle_ui/UiUnitCardLevelProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"

namespace game {

// A level of 0 is shown as 1.
void UiUnitCardLevelProgress::Initialize(float progress, const std::string& progressText, int level, bool canUpgrade) {
  SetSlider(progress);
  ShowLevel(level + 1);
  ShowProgressText(progressText);
  ShowUpgradeLook(canUpgrade);
}

// For views with a card count in place of a progress bar: the slider, its text and its fill
// picture are left as they are.
void UiUnitCardLevelProgress::InitializeWithoutProgress(int level, int cardAmount, bool canUpgrade) {
  ShowLevel(level + 1);
  if (engine::GameObject* icon = LevelUpIcon.Get()) icon->SetActive(canUpgrade);
  if (engine::Image* image = levelIcon.Get()) image->SetSprite(canUpgrade ? levelIconUpdate : levelIconDefault);
  if (UiIntContainer* amount = cardAmountContainer.Get()) amount->SetValue(cardAmount);
}

void UiUnitCardLevelProgress::FillNewAmount(float progress, const std::string& progressText, int shownLevel) {
  ShowLevel(shownLevel);
  ShowProgressText(progressText);
  // A full bar is enough: 1.0 counts as upgradable, 0.99 does not. The look follows the target, so
  // it changes before the slider gets there.
  const bool upgradable = progress >= 1.f;
  if (engine::GameObject* icon = LevelUpIcon.Get()) icon->SetActive(upgradable);
  ShowUpgradeLook(upgradable);
  StopAllRoutines();  // a newer amount wins over a fill still running
  // An inactive widget runs no routine, so the slider takes its end value now.
  if (!IsActiveAndEnabled()) {
    SetSlider(progress);
    return;
  }
  StartRoutine(FillRoutine(progress));
}

void UiUnitCardLevelProgress::ShowLevel(int shownLevel) {
  if (UiIntContainer* level = levelContainer.Get()) level->SetValue(shownLevel);
}

void UiUnitCardLevelProgress::ShowProgressText(const std::string& text) {
  if (UiValueContainer* progress = levelProgress.Get()) progress->SetValue(text);
}

void UiUnitCardLevelProgress::ShowUpgradeLook(bool canUpgrade) {
  if (engine::Image* image = levelIcon.Get()) image->SetSprite(canUpgrade ? levelIconUpdate : levelIconDefault);
  if (engine::Image* image = levelFill.Get()) image->SetSprite(canUpgrade ? levelProgressUpdate : levelProgressDefault);
}

void UiUnitCardLevelProgress::SetSlider(float value) {
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

float UiUnitCardLevelProgress::SliderValue() const {
  const engine::Slider* s = slider.Get();
  // Without a slider the fill routine starts from 0, and its writes have no effect.
  return s ? s->Value() : 0.f;
}

engine::Routine UiUnitCardLevelProgress::FillRoutine(float progress) {
  // Starts from where the slider stands, which after a stopped fill may be midway. From 0.2 to 0.8
  // it reaches 0.5 after half a second.
  const float start = SliderValue();
  for (float t = 0.f; t < FillSeconds; t += engine::Time::DeltaTime()) {
    SetSlider(engine::Mathf::Lerp(start, progress, t / FillSeconds));
    co_await engine::NextFrame{};
  }
  // The loop stops short of the full second's value, so the exact target is written here.
  SetSlider(progress);
}

}  // namespace game
