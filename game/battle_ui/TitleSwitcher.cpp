/*
 * Plays a title as a frame-by-frame routine: it grows from 0 to 1, holds, shrinks back, hides and
 * then calls back. Both Show methods run the same TitleLife on a different object. The title is
 * read again from its Ref after each wait, since it may be destroyed meanwhile.
 */
#include "game/battle_ui/TitleSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

void SetScale(engine::GameObject& title, float scale) { title.GetTransform().SetLocalScale({scale, scale, 1.f}); }

}  // namespace

void TitleSwitcher::Awake() {
  for (engine::GameObject* title : {battleOverTitle.Get(), startTitle.Get()}) {
    if (title) title->SetActive(false);
  }
}

void TitleSwitcher::ShowSummonTitle(std::function<void()> onTitleShowed) {
  StartRoutine(TitleLife(startTitle, std::move(onTitleShowed)));
}

void TitleSwitcher::ShowBattleOverTitle(std::function<void()> onTitleShowed) {
  StartRoutine(TitleLife(battleOverTitle, std::move(onTitleShowed)));
}

engine::Routine TitleSwitcher::TitleLife(engine::Ref<engine::GameObject> title, std::function<void()> onTitleShowed) {
  if (engine::GameObject* t = title.Get()) {
    t->SetActive(true);
    SetScale(*t, 0.f);
  }
  for (float t = 0.f; t < durationOfAppearance; t += engine::Time::DeltaTime()) {
    // With an appearance of 0.35 s, t = 0.07 gives a scale of 0.2.
    if (engine::GameObject* shown = title.Get()) SetScale(*shown, engine::Mathf::Lerp(0.f, 1.f, t / durationOfAppearance));
    co_await engine::NextFrame{};
  }
  // The loop ends once t reaches the duration, so its last step falls short of full size; this
  // sets it exactly.
  if (engine::GameObject* shown = title.Get()) SetScale(*shown, 1.f);
  co_await engine::Wait{delayUntilDisappearance};
  for (float t = 0.f; t < durationOfDisappearance; t += engine::Time::DeltaTime()) {
    if (engine::GameObject* shown = title.Get()) SetScale(*shown, engine::Mathf::Lerp(1.f, 0.f, t / durationOfDisappearance));
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* shown = title.Get()) shown->SetActive(false);
  // Runs even when the title is gone, so a caller waiting for it still goes on.
  if (onTitleShowed) onTitleShowed();
}

}  // namespace game
