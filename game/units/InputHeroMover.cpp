/*
 * Turns stick input into one move and one limited turn per physics step. FixedUpdate consumes
 * Input and MoveBy applies it to the body of Hero's unit. Hero must therefore be set first; until
 * a body is found, MoveBy tries TakeBody again.
 */
#include "game/units/InputHeroMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/CharacterCollider.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/Unit.h"

namespace game {

// Stick (0, 1) gives (-1, 0, 0) and stick (1, 0) gives (0, 0, 1).
engine::Vec3 InputHeroMover::WantedDirection(engine::Vec2 stick) { return {-stick.y, 0.f, stick.x}; }

void InputHeroMover::Start() { TakeBody(); }

void InputHeroMover::TakeBody() {
  Unit* owner = Hero ? Hero->UnitContainer() : nullptr;
  if (!owner) return;
  m_tr = owner->UnitTransform();
  if (auto* cc = owner->GetGameObject().GetComponent<engine::CharacterCollider>()) {
    m_cc = cc;
    m_colliderRadius = cc->Radius();
    m_colliderHeight = cc->Height();
  }
}

void InputHeroMover::FixedUpdate() {
  if (Input.x != 0.f || Input.y != 0.f) MoveBy(Input);
  Input = {};  // the hero walks only in steps after which new input came
}

void InputHeroMover::MoveBy(engine::Vec2 stick) {
  if (!m_tr) TakeBody();
  engine::Transform* body = m_tr.Get();
  if (!body) return;
  const engine::Vec3 forward = body->Forward();
  if (engine::CharacterCollider* cc = m_cc.Get()) {
    // Takes a velocity, while the branch below must multiply by the step time itself. How far the
    // stick is tilted does not change the speed.
    cc->SimpleMove(forward * moveSpeed);
  } else {
    body->SetPosition(body->Position() + forward * (moveSpeed * engine::Time::FixedDeltaTime()));
  }
  const engine::Vec3 wanted = WantedDirection(stick);
  constexpr float kDegreesPerRadian = 57.2957795f;
  const engine::Quat target = engine::Quat::LookRotation(wanted.Normalized());
  // At 0.25 radians the limit is about 14.3 degrees a step, so a half turn takes 13 steps.
  body->SetRotation(engine::Quat::RotateTowards(body->Rotation(), target, rotationSpeed * kDegreesPerRadian));
}

}  // namespace game
