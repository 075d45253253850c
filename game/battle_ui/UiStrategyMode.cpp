/*
 * Switches the player's army between attack and defence. Start and each click run SwitchTo, which
 * moves and resizes the two squares over several frames and then calls FinishSwitch to announce
 * the mode and give the faction its order. battleMode changes when a switch begins, so during the
 * animation it is ahead of the order.
 */
#include "game/battle_ui/UiStrategyMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiEvents.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {
namespace {

struct SquareTarget {
  engine::Ref<engine::RectTransform> rect;  // held across frames: read anew each step
  float size;
  engine::Vec2 position;
};

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

// Covers the fraction t of the distance still left, not of the whole way: a size of 60 heading for
// 100 becomes 80 at t = 0.5, and a second step at 0.5 would make it 90.
void StepTowards(const SquareTarget& target, float t) {
  engine::RectTransform* rect = target.rect.Get();
  if (!rect) return;
  rect->sizeDelta = Lerp(rect->sizeDelta, {target.size, target.size}, t);
  rect->anchoredPosition = Lerp(rect->anchoredPosition, target.position, t);
}

}  // namespace

void UiStrategyMode::Start() {
  button = GetGameObject().GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) m_click = b->onClick.Connect([this] { ChangeMode(); });
  StartRoutine(SwitchTo(false));
}

void UiStrategyMode::ChangeMode() {
  // Two running switches would pull the same squares towards opposite targets. A stopped switch
  // does not reach FinishSwitch, so it gives no order.
  StopAllRoutines();
  StartRoutine(SwitchTo(!battleMode));
}

engine::Routine UiStrategyMode::SwitchTo(bool toBattle) {
  battleMode = toBattle;
  if (engine::Text* caption = modeCaption.Get()) caption->SetText(toBattle ? "ATTACK" : "DEFEND");
  const float side = toBattle ? 1.f : -1.f;
  const SquareTarget big{toBattle ? battle : defence, bigSize, {0.f, bigPosY}};
  // With the default smallPosX the small square goes to x = 50 when switching to battle and to x =
  // -50 when switching to defence.
  const SquareTarget small{toBattle ? defence : battle, smallSize, {side * smallPosX, 0.f}};
  // Each frame starts from the last one's values, so the movement eases out.
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    StepTowards(big, t / duration);
    StepTowards(small, t / duration);
    co_await engine::NextFrame{};
  }
  for (const SquareTarget* target : {&big, &small}) {
    if (engine::RectTransform* rect = target->rect.Get()) rect->sizeDelta = {target->size, target->size};
  }
  FinishSwitch(toBattle);
}

void UiStrategyMode::FinishSwitch(bool toBattle) {
  UiEvents::GetOrCreate().SetStrategyMode(toBattle);
  // The channel has been raised by now, so its listeners hear of the mode even when there is no
  // player faction to command.
  Faction* player = UiFaction::Get();
  if (!player) return;
  if (toBattle) {
    player->SetAttackStrategy();
  } else {
    player->SetDefenceStrategy();
  }
}

}  // namespace game
