/*
 * Fills in an effect's icon and, for a lasting effect, runs a routine that drains the fill frame
 * by frame and then destroys the icon's object.
 */
#include "game/battle_ui/UiEffectsIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/battle_ui/UiSpriteContainer.h"

namespace game {

void UiEffectsIcon::Initialize(const EffectLabelData& effect) {
  if (UiSpriteContainer* logo = unitLogoContainer.Get()) logo->SetSprite(effect.icon);
  if (effect.oneTime) return;
  SetFill(1.f);
  StartRoutine(RunDown(effect.duration));
}

void UiEffectsIcon::SetFill(float value) {
  if (UiImageFillContainer* fill = timeDelay.Get()) fill->SetFillImmediately(value);
}

// With a duration of 4, the fill is 0.75 after one second. A duration of zero or less skips the
// loop, so the division never sees zero.
engine::Routine UiEffectsIcon::RunDown(float duration) {
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    SetFill(1.f - t / duration);
    co_await engine::NextFrame{};
  }
  // The loop's last value is still above zero, so the fill is emptied here.
  SetFill(0.f);
  co_await engine::Wait{RemoveAfterSeconds};
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game
