/*
 * Plays an effect's frames on a sprite renderer. OnEnable() either restarts at once or, with
 * playOnEmit, hides and waits for the emitter's signal. LateUpdate() then advances the time, picks
 * the frame and can turn the sprite, until a run that does not loop hides itself.
 */
#include "game/units/EffectSpritePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/units/ParticleEffect.h"

namespace game {

// A duration of zero, below zero or NaN becomes 1, so the fmod in LateUpdate() has a positive
// divisor.
EffectSpritePlayer::EffectSpritePlayer(engine::EffectShape shape, float duration, bool loop)
    : m_shape(shape), m_duration(duration > 0.f ? duration : 1.f), m_loop(loop) {}

void EffectSpritePlayer::Awake() {
  m_renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
  if (!m_renderer) m_renderer = GetGameObject().AddComponent<engine::SpriteRenderer>();
}

void EffectSpritePlayer::OnEnable() {
  if (!playOnEmit) {
    Restart();
    return;
  }
  Hide();
  if (ParticleEffect* emitter = GetGameObject().GetComponent<ParticleEffect>()) {
    m_emitted = emitter->Emitted.Connect([this](int) { Restart(); });
  }
}

// Ends the link made in OnEnable(), so a burst while disabled cannot restart the picture.
void EffectSpritePlayer::OnDisable() { m_emitted.Disconnect(); }

void EffectSpritePlayer::Restart() {
  m_time = 0.f;
  m_showing = true;
  // No real frame is -1, so ShowFrame(0) gets past its unchanged-frame check even when frame 0 was
  // shown last.
  m_frame = -1;
  if (engine::SpriteRenderer* renderer = m_renderer.Get()) renderer->SetEnabled(true);
  ShowFrame(0);
}

void EffectSpritePlayer::LateUpdate() {
  if (!m_showing) return;
  m_time += engine::Time::DeltaTime();
  if (m_time >= m_duration) {
    if (!m_loop) {
      Hide();
      return;
    }
    // Keeps the overshoot so the loop stays in step: with a duration of 1, time 1.25 goes on at
    // 0.25.
    m_time = std::fmod(m_time, m_duration);
  }
  ShowFrame(engine::EffectArt::FrameAt(m_shape, m_time, m_duration));
  if (turnAlongForward) TurnAlongForward();
}

void EffectSpritePlayer::ShowFrame(int frame) {
  engine::SpriteRenderer* renderer = m_renderer.Get();
  if (!renderer) return;
  // Pictures are made once per frame of the animation; ask only on a change.
  if (frame == m_frame) return;
  m_frame = frame;
  renderer->sprite = engine::EffectArt::Get(m_shape, frame);
}

void EffectSpritePlayer::Hide() {
  m_showing = false;
  if (engine::SpriteRenderer* renderer = m_renderer.Get()) renderer->SetEnabled(false);
}

void EffectSpritePlayer::TurnAlongForward() {
  engine::SpriteRenderer* renderer = m_renderer.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!renderer || !camera) return;
  const engine::Vec3 here = GetTransform().Position();
  const engine::Vec3 a = camera->WorldToScreenPoint(here);
  const engine::Vec3 b = camera->WorldToScreenPoint(here + GetTransform().Forward());
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  // Forward points almost straight at or away from the camera: the angle would be noise, so the
  // last rotation stays.
  if (dx * dx + dy * dy < 1e-6f) return;
  // Effect pictures point along +x; screen rotation is counter-clockwise.
  renderer->screenRotation = std::atan2(dy, dx) * engine::Mathf::Rad2Deg;
}

}  // namespace game
