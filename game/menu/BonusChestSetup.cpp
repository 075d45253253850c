/*
 * Shows how full the bonus chest is, plays newly won cards flying into it, and opens it through
 * ChestRewardPanel. The counts live in BonusChestStore and are read again for each update; in the
 * tutorial menu stage tutorialChestAmount stands in for the stored count. Start takes one of two
 * ways: a queue above zero runs CardPrizeRoutine, which plays the flights and FillUpdate side by
 * side, and an empty queue goes straight to UpdateValue. Opening the chest and closing the reward
 * panel both lead back to UpdateValue.
 */
#include "game/menu/BonusChestSetup.h"

#include <random>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/menu/ChestRewardPanel.h"
#include "game/menu/EffectHandler.h"
#include "game/menu/UpdateUI.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

// Its own generator: where a card flies must not move the seeded one that decides rewards.
int RandomOffset() {
  // Static, so successive cards get different offsets; the fixed seed repeats the same series in
  // each run of the program.
  static std::minstd_rand generator(11);
  return std::uniform_int_distribution<int>(-150, 149)(generator);
}

}  // namespace

void BonusChestSetup::EnqueueCardToAddToChest(int value) { BonusChestStore::EnqueueCardToAddToChest(value); }
void BonusChestSetup::SetQueueToAdd(int value) { BonusChestStore::SetQueueToAdd(value); }
int BonusChestSetup::ChestQueueToAdd() { return BonusChestStore::ChestQueueToAdd(); }
int BonusChestSetup::ChestMaxCards() { return BonusChestStore::ChestMaxCards(); }
int BonusChestSetup::ChestCurrentCards() { return BonusChestStore::ChestCurrentCards(); }
int BonusChestSetup::ChestDefaultValue() { return BonusChestStore::ChestDefaultValue(); }

void BonusChestSetup::Start() {
  // The flight and fill routines run on this separate object, not on the chest's own, which is why
  // OnDestroy has to destroy it too.
  engine::GameObject& holder = GetGameObject().GetScene().CreateGameObject("Bonus Chest Effects");
  effectHandler = holder.AddComponent<EffectHandler>();
  engine::Ref<BonusChestSetup> self = *this;
  if (engine::Button* button = openButton.Get()) {
    button->onClick.Add([self] {
      if (BonusChestSetup* chest = self.Get()) chest->OpenChest();
    });
  }
  if (ChestRewardPanel* panel = ChestRewardPanel::Instance()) {
    // This handler captures a bare this, unlike the button's, which goes through a Ref; OnDestroy
    // must therefore disconnect it.
    m_panelClosed = panel->Closed.Connect([this] {
      UpdateValue();
      if (PlayerDataStorageHandler* profile = PlayerDataStorageHandler::Instance()) profile->UpdateData();
    });
  }
  // The menu's refresher after a page switch (the chest is built before it).
  if (UpdateUI* refresher = UpdateUI::Instance(); refresher && !refresher->updateChest) {
    refresher->updateChest = [self] {
      if (BonusChestSetup* chest = self.Get()) chest->UpdateValue();
    };
  }
  // With cards queued, UpdateValue is left out here: it would show the final count before
  // FillUpdate has shown the old one.
  if (ChestQueueToAdd() > 0) CardPrize();
  else UpdateValue();
}

void BonusChestSetup::OnDestroy() {
  m_panelClosed.Disconnect();
  if (EffectHandler* handler = effectHandler.Get()) engine::GameObject::Destroy(handler->GetGameObject());
}

int BonusChestSetup::CurrentForDisplay() const {
  return GameSettings::IsTutorialMenuStage() ? tutorialChestAmount : ChestCurrentCards();
}

// The button's interactable flag, set by SetChestInteractivity, doubles as the chest's ready
// state; with no button the chest cannot be opened.
bool BonusChestSetup::CanOpen() const {
  const engine::Button* button = openButton.Get();
  return button && button->interactable;
}

void BonusChestSetup::Show(int current, int max, float fraction) {
  m_shownCurrent = current;
  if (engine::Text* text = amount.Get()) text->SetText(fmt::format("{} / {}", current, max));
  if (engine::Image* bar = fill.Get()) bar->SetFillAmount(engine::Mathf::Clamp01(fraction));
}

void BonusChestSetup::UpdateValue() {
  const int current = CurrentForDisplay();
  const int max = ChestMaxCards();
  SetChestInteractivity(max <= current);
  // A maximum of 0 counts as full, which avoids the division. With 12 cards of 10 the text reads
  // "12 / 10", while Show clamps the fraction 1.2 to 1.
  Show(current, max, max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.f);
}

void BonusChestSetup::SetChestInteractivity(bool to) {
  if (engine::Button* button = openButton.Get()) button->SetInteractable(to);
  if (engine::GameObject* glow = effect.Get()) glow->SetActive(to);
}

void BonusChestSetup::OpenChest() {
  if (!CanOpen()) return;
  ChestRewardPanel* panel = ChestRewardPanel::Instance();
  if (!panel || panel->IsOpen()) return;
  panel->OpenChest();  // spends the chest as it grants
  // The displayed count ignores the store in this stage, so it has to be emptied by hand before
  // UpdateValue reads it.
  if (GameSettings::IsTutorialMenuStage()) tutorialChestAmount = 0;
  UpdateValue();
}

void BonusChestSetup::CardPrize() {
  if (EffectHandler* handler = effectHandler.Get()) handler->StartRoutine(CardPrizeRoutine());
}

engine::Routine BonusChestSetup::CardPrizeRoutine() {
  if (EffectHandler* handler = effectHandler.Get()) handler->StartRoutine(FillUpdate());
  co_await engine::Wait{0.5f};
  const int flights = ChestQueueToAdd();
  for (int i = 0; i < flights; ++i) {
    if (EffectHandler* handler = effectHandler.Get()) handler->StartRoutine(CardFlight());
    co_await engine::Wait{FlightGap};
  }
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // Cleared after the last flight has started: FillUpdate needs the queue at its beginning, and a
  // routine that ends early leaves it for the next Start to play.
  SetQueueToAdd(0);
  store.Flush();
  engine::Log::Info(fmt::format("Bonus chest: {} cards flew in, {} / {}", flights, ChestCurrentCards(), ChestMaxCards()));
}

engine::Routine BonusChestSetup::FillUpdate() {
  const int max = ChestMaxCards();
  const int current = CurrentForDisplay();
  // The current count is taken to include the queued cards. With 7 cards and 3 queued, the display
  // starts at 4 and climbs to 7.
  const int previous = current - ChestQueueToAdd();
  const float span = max > 0 ? static_cast<float>(max) : 1.f;
  SetChestInteractivity(max <= current);
  Show(previous, max, static_cast<float>(previous) / span);
  co_await engine::Wait{FillDelay};
  for (float t = 0.f; t < FillSeconds; t += engine::Time::DeltaTime()) {
    const float count = engine::Mathf::Lerp(static_cast<float>(previous), static_cast<float>(current), t / FillSeconds);
    Show(static_cast<int>(count), max, count / span);
    co_await engine::NextFrame{};
  }
  // The loop stops short of the end value, and the cast cuts fractions off, so a climb from 4 to 7
  // still reads 6 on its last frames. This sets the exact count.
  UpdateValue();
}

// The anchors' midpoint lies right of the screen's middle when their sum exceeds 1: 0.8 + 1.0 =
// 1.8 is right, while 0.5 + 0.5 = 1 still counts as left.
bool BonusChestSetup::ChestOnTheRight() const {
  const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  // By its anchors, which are current every frame (its screen rect is only once drawn).
  return rect && rect->anchorMin.x + rect->anchorMax.x > 1.f;
}

engine::Routine BonusChestSetup::CardFlight() {
  engine::GameObject* parent = cardParent.Get();
  if (!parent || !cardAnim) co_return;
  ++m_flights;
  engine::GameObject& card = cardAnim(*parent);
  // The card may be destroyed during a wait, so after each one it is fetched through this handle
  // again, not through the references above.
  engine::Ref<engine::GameObject> flying = card;
  engine::RectTransform& rect = engine::RectTransform::Require(card);
  // The cards come in over the field: from the right of a chest on the left
  // of the screen, from the left of one on the right (an upright phone's).
  const float toField = ChestOnTheRight() ? -1.f : 1.f;
  rect.anchoredPosition = {cardStartPosition.x * toField, cardStartPosition.y};
  card.GetTransform().SetLocalScale({0.f, 0.f, 1.f});
  const engine::Vec2 center = engine::Vec2{cardCenterPosition.x * toField, cardCenterPosition.y} +
                              engine::Vec2{static_cast<float>(RandomOffset()), static_cast<float>(RandomOffset())};
  engine::Tween::Scale(card.GetTransform(), 2.f, 1.f).SetEase(engine::Ease::InOutElastic);
  engine::UiTween::AnchorPos(rect, center, 0.8f).SetEase(engine::Ease::OutExpo);
  co_await engine::Wait{0.8f};
  engine::GameObject* shown = flying.Get();
  if (!shown) co_return;
  // The growth tween lasts 1 s but only 0.8 s have passed; left running, it would compete with the
  // shrinking started below.
  engine::Tween::Kill(shown->GetTransform());
  engine::UiTween::AnchorPos(engine::RectTransform::Require(*shown), cardChestPosition, 1.f).SetEase(engine::Ease::InCirc);
  engine::Tween::Scale(shown->GetTransform(), 0.f, 1.f).SetEase(engine::Ease::InSine);
  float angle = 0.f;
  for (float t = 0.f; t < 1.f; t += engine::Time::DeltaTime()) {
    // Seconds per full turn, falling as the card nears the chest: 10 at the start gives 36 degrees
    // per second, 5.25 at t = 0.4 gives about 69.
    const float period = engine::Mathf::Lerp(10.f, 0.5f, t / 0.8f);
    angle += 360.f * engine::Time::DeltaTime() / period;
    if (engine::GameObject* spinning = flying.Get()) spinning->GetTransform().SetLocalEulerAngles({0.f, 0.f, angle});
    co_await engine::NextFrame{};
  }
  co_await engine::Wait{1.1f};
  if (engine::GameObject* done = flying.Get()) engine::GameObject::Destroy(*done);
}

}  // namespace game
