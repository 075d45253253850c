/*
 * Turns elapsed time into an effect's frame and, for projectiles, into position and tilt. Awake
 * finds the renderer, without which Update does nothing. Update wraps its clock into t, from 0 up
 * to 1, and derives the rest from it.
 */
#include "app/common/DemoEffectPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace app {

// A duration of zero or less becomes 1, since Update divides by it.
DemoEffectPlayer::DemoEffectPlayer(engine::EffectShape shape, float duration, float phase)
    : m_shape(shape), m_duration(duration > 0.f ? duration : 1.f), m_time(phase) {}

void DemoEffectPlayer::Awake() { m_renderer = GetGameObject().GetComponent<engine::SpriteRenderer>(); }

engine::Vec3 DemoEffectPlayer::PathPoint(float t) const {
  engine::Vec3 p = engine::Vec3::Lerp(from, to, t);
  // The lift is zero at both ends and reaches arcHeight at t = 0.5.
  p.y += arcHeight * 4.f * t * (1.f - t);
  return p;
}

void DemoEffectPlayer::Update() {
  engine::SpriteRenderer* renderer = m_renderer.Get();
  if (!renderer) return;
  m_time += engine::Time::DeltaTime();
  const float t = std::fmod(m_time, m_duration) / m_duration;
  renderer->sprite = engine::EffectArt::Get(m_shape, engine::EffectArt::FrameAt(m_shape, t * m_duration, m_duration));
  if (!projectile) return;
  const engine::Vec3 here = PathPoint(t), ahead = PathPoint(std::min(1.f, t + 0.02f));
  GetTransform().SetPosition(here);
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 a = camera->WorldToScreenPoint(here), b = camera->WorldToScreenPoint(ahead);
    // Too short a step on screen gives no usable direction, so the last rotation stays.
    if ((b - a).SqrLength() > 1e-6f) {
      renderer->screenRotation = std::atan2(b.y - a.y, b.x - a.x) * engine::Mathf::Rad2Deg;
    }
  }
}

}  // namespace app
