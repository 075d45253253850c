#include "game/battle_ui/UiHeroControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/battle_ui/UiEvents.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/units/HeroBehaviour.h"

namespace game {

HeroBehaviour* UiHeroControls::PlayerHero() {
  Faction* player = UiFaction::Get();
  return player ? HeroBehaviour::LivingHeroOf(*player) : nullptr;
}

void UiHeroControls::Start() {
  if (engine::Button* button = attackButton.Get()) m_attackClicked = button->onClick.Connect([this] { Swing(); });
  ShowControls(PlayerHero() != nullptr);
}

void UiHeroControls::OnEnable() {
  UiEvents& events = UiEvents::GetOrCreate();
  if (events.cardSummonStarted) {
    events.cardSummonStarted->RegisterListener(*this);
    m_registered = true;
  }
}

void UiHeroControls::OnDisable() {
  if (m_registered) {
    if (UiEvents* events = UiEvents::Instance(); events && events->cardSummonStarted) {
      events->cardSummonStarted->UnregisterListener(*this);
    }
  }
  m_registered = false;
  m_attackClicked.Disconnect();
}

void UiHeroControls::Update() {
  HeroBehaviour* hero = PlayerHero();
  ShowControls(hero != nullptr);
  if (!hero) return;
  // The stick speaks only while a finger is on it, and once more to stop the hero.
  const engine::OnScreenJoystick* thumb = stick.Get();
  const bool held = thumb && thumb->IsHeld();
  if (held) {
    hero->Move(thumb->Value());
  } else if (m_wasHeld) {
    hero->Move({});
  }
  m_wasHeld = held;
}

void UiHeroControls::OnEventRaised(const UnitCardPtr& card) {
  HeroBehaviour* hero = PlayerHero();
  if (hero && card) hero->SetSummonState(*card);
}

void UiHeroControls::ShowControls(bool visible) {
  for (engine::GameObject* part : {stickRoot.Get(), attackRoot.Get()}) {
    if (part && part->ActiveSelf() != visible) part->SetActive(visible);
  }
}

void UiHeroControls::Swing() {
  if (HeroBehaviour* hero = PlayerHero()) hero->Attack();
}

}  // namespace game
