/*
 * Drives a sprite unit's animator from the unit's state. Initialisation finds the animator and the
 * renderer and resolves the parameter IDs first, since FaceAsKing and Run write the facing through
 * those IDs. Run then follows the model's forward direction for units that are not kings, and
 * DeathRoutine borrows the position, shadow and sorting order and gives them back before the unit
 * despawns.
 */
#include "game/units/UnitSpriteAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/match/Faction.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitEnums.h"

namespace game {
namespace {

constexpr const char* kKingKey = "King";

}  // namespace

void UnitSpriteAnimation::InitializeOverrideble() {
  FindAnimator();
  if (!spriteRenderer) spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
  // DeathRoutine sorts the sprite one below this value and later restores it.
  if (const engine::SpriteRenderer* sprite = spriteRenderer.Get()) defaultRenderPriority = sprite->sortingOrder;
  sightDirectionX_ID = engine::Animator::ParameterId(SightDirectionX_name);
  sightDirectionZ_ID = engine::Animator::ParameterId(SightDirectionZ_name);
  const Unit* owner = Owner();
  // The cast yields null for any other behaviour, so such a unit, or one without an owner, counts
  // as no king.
  const auto* behaviour = owner ? dynamic_cast<const StateUnitBehaviour*>(owner->GetBehaviour()) : nullptr;
  isKing = behaviour && behaviour->IsKing();
  if (isKing) FaceAsKing();
  InitializeMultipliers();
}

// A king keeps one facing for good: towards the enemy side.
void UnitSpriteAnimation::FaceAsKing() {
  engine::Animator* current = GetAnimator();
  const Unit* owner = Owner();
  const Faction* faction = owner ? owner->GetFaction() : nullptr;
  if (!current) return;
  current->SetFloat(sightDirectionX_ID, 0.f);
  // Faction 0 looks along +z; other factions, and a king that has no faction yet, look along -z.
  current->SetFloat(sightDirectionZ_ID, faction && faction->ID == 0 ? 1.f : -1.f);
}

void UnitSpriteAnimation::InitializeMultipliers() {
  FindAnimator();
  engine::Animator* current = GetAnimator();
  if (!current) return;
  const struct {
    const char* parameter;
    float value;
  } multipliers[] = {
      {"Attack1SpeedMultiplier", attack1SpeedMultiplier}, {"Attack2SpeedMultiplier", attack2SpeedMultiplier},
      {"Attack3SpeedMultiplier", attack3SpeedMultiplier}, {"Attack4SpeedMultiplier", attack4SpeedMultiplier},
      {"Attack5SpeedMultiplier", attack5SpeedMultiplier}, {"IdleSpeedMultiplier", idleSpeedMultiplier},
      {"RunSpeedMultiplier", runSpeedMultiplier},         {"DeathSpeedMultiplier", deathSpeedMultiplier},
  };
  for (const auto& m : multipliers) {
    if (m.value != 1.f) current->SetFloat(m.parameter, m.value);
  }
}

void UnitSpriteAnimation::Run() {
  if (isKing) return;
  const Unit* owner = Owner();
  const engine::Transform* model = owner ? owner->Model() : nullptr;
  engine::Animator* current = GetAnimator();
  if (!model || !current) return;
  const engine::Vec3 forward = model->Forward();
  // Skips the animator writes while the facing is unchanged. The field starts out pointing
  // straight up, so the first facing along the ground always differs and gets written.
  if (forward == lastFrameForward) return;
  // The sprite sheets are drawn mirrored in x.
  current->SetFloat(sightDirectionX_ID, -forward.x);
  current->SetFloat(sightDirectionZ_ID, forward.z);
  lastFrameForward = forward;
}

void UnitSpriteAnimation::SetAnimationState(const std::string& state) {
  engine::Animator* current = GetAnimator();
  if (!current) return;
  const Unit* owner = Owner();
  // Attack1 stands for the whole attack cycle: ChooseAttack decides which state really plays,
  // while other states play under the name given.
  const bool attackCycle = state == UnitAnims::Attack1;
  // Kings play their summon gesture themselves, never the attack cycle's.
  if (attackCycle && owner && owner->UnitKeyWord() == kKingKey) return;
  current->Play(attackCycle ? ChooseAttack() : state);
}

engine::Routine UnitSpriteAnimation::DeathRoutine() {
  engine::Transform& self = tr ? *tr : GetTransform();
  // The lift moves the world position, but the resting place is kept as a local one, so it stays
  // right relative to the parent.
  const engine::Vec3 start = self.Position();
  const engine::Vec3 restingLocal = self.LocalPosition();
  // Dead bodies are drawn behind the living.
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->sortingOrder = defaultRenderPriority - 1;
  if (engine::GameObject* s = shadow.Get()) s->SetActive(false);
  // With a duration of 0.5 and frames of 0.125 s the body is drawn at 0, 1/4, 1/2 and 3/4 of the
  // lift, and the line after the loop sets the exact end. A duration of 0 skips the loop, and with
  // it the division.
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    self.SetPosition(engine::Vec3::Lerp(start, start + distantion, t / duration));
    co_await engine::NextFrame{};
  }
  self.SetPosition(start + distantion);
  co_await engine::Wait{DeathWaitSeconds()};
  // Leave the object as it was before death, ready for its next life.
  self.SetLocalPosition(restingLocal);
  if (engine::GameObject* s = shadow.Get()) s->SetActive(true);
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->sortingOrder = defaultRenderPriority;
  // Comes last, when position, shadow and sorting order are already restored.
  if (Unit* owner = Owner()) owner->Despawn();
}

}  // namespace game
