/*
 * Drives the player's hero from the on-screen stick, the keyboard and the attack button. Update
 * looks the hero up each frame, shows or hides the controls to match, and passes input on through
 * Steer and Swing. While enabled it also listens for card summons, which put the hero into its
 * summon state.
 */
#include "game/battle_ui/UiHeroControls.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/battle_ui/UiEvents.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/units/BaseHeroAttack.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/Unit.h"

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
    // Asks for the existing holder instead of GetOrCreate, so that disabling does not create a new
    // one.
    if (UiEvents* events = UiEvents::Instance(); events && events->cardSummonStarted) {
      events->cardSummonStarted->UnregisterListener(*this);
    }
  }
  m_registered = false;
  m_attackClicked.Disconnect();
}

// Opposite keys cancel out. W and D together give (1, 1), normalised to about (0.71, 0.71), so a
// diagonal is no stronger than a straight direction. The length test keeps a zero vector from
// being normalised.
engine::Vec2 UiHeroControls::KeyboardStick() {
  const engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return {};
  const auto held = [input](engine::Key a, engine::Key b) { return input->GetKey(a) || input->GetKey(b); };
  engine::Vec2 direction;
  if (held(engine::Key::W, engine::Key::Up)) direction.y += 1.f;
  if (held(engine::Key::S, engine::Key::Down)) direction.y -= 1.f;
  if (held(engine::Key::D, engine::Key::Right)) direction.x += 1.f;
  if (held(engine::Key::A, engine::Key::Left)) direction.x -= 1.f;
  return direction.Length() > 0.f ? direction.Normalized() : engine::Vec2{};
}

void UiHeroControls::Update() {
  HeroBehaviour* hero = PlayerHero();
  ShowControls(hero != nullptr);
  if (!hero) return;
  Steer(*hero);
  const engine::InputSystem* input = engine::InputSystem::Find();
  if (input && input->GetKeyDown(engine::Key::Space)) Swing();
}

// The stick and the keys speak only while held, and once more to stop the
// hero; a finger on the stick wins over the keys.
void UiHeroControls::Steer(HeroBehaviour& hero) {
  const engine::OnScreenJoystick* thumb = stick.Get();
  const bool onStick = thumb && thumb->IsHeld();
  const engine::Vec2 wanted = onStick ? thumb->Value() : KeyboardStick();
  // A held stick counts as steering even when centred, so the keys stay ignored until the finger
  // lifts.
  const bool steered = onStick || wanted.Length() > 0.f;
  if (steered) {
    // Taken before the first Move of a walk, as the start point for the log line.
    if (!m_wasSteered) m_walkFrom = PositionOf(hero);
    hero.Move(wanted);
  } else if (m_wasSteered) {
    // Sent once, on the first frame without steering; later idle frames send nothing.
    hero.Move({});
    const engine::Vec3 to = PositionOf(hero);
    engine::Log::Info(fmt::format("Hero walked from ({:.1f}, {:.1f}) to ({:.1f}, {:.1f})", m_walkFrom.x, m_walkFrom.z,
                                  to.x, to.z));
  }
  m_wasSteered = steered;
}

// Prefers the transform of the hero's unit and falls back to the hero's own when there is no unit.
engine::Vec3 UiHeroControls::PositionOf(const HeroBehaviour& hero) {
  const Unit* unit = hero.UnitContainer();
  return unit ? unit->UnitTransform().Position() : hero.GetTransform().Position();
}

void UiHeroControls::OnEventRaised(const UnitCardPtr& card) {
  HeroBehaviour* hero = PlayerHero();
  if (hero && card) hero->SetSummonState(*card);
}

void UiHeroControls::ShowControls(bool visible) {
  for (engine::GameObject* part : {stickRoot.Get(), attackRoot.Get()}) {
    // Runs every frame, so SetActive is called only when the state really changes.
    if (part && part->ActiveSelf() != visible) part->SetActive(visible);
  }
}

// A swing spends the weapon's readiness; a press while it recovers does nothing.
void UiHeroControls::Swing() {
  HeroBehaviour* hero = PlayerHero();
  if (!hero) return;
  const BaseHeroAttack* weapon = hero->HeroAttack();
  // Readiness is read before and after Attack; only a change from ready to not ready is logged as
  // a swing.
  const bool ready = weapon && weapon->CanAttack();
  hero->Attack();
  if (ready && !weapon->CanAttack()) engine::Log::Info("Hero swings");
}

}  // namespace game
