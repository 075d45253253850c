/*
 * Turns a fill fraction into a vertical position, at once or over unscaled time, so a slide also
 * runs while game time is stopped.
 */
#include "game/menu/PosFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PosFill::Fill(float range) {
  m_curFill = std::clamp(range, 0.f, 1.f);
  engine::RectTransform& rect = engine::RectTransform::Require(GetGameObject());
  // With verticalMin -100 and verticalMax 0, a fill of 0.25 gives y = -75.
  rect.anchoredPosition.y = verticalMin + (verticalMax - verticalMin) * m_curFill;
}

void PosFill::LerpFill(float range) {
  // Starting from the current fill lets a new target interrupt a slide without a jump.
  m_start = m_curFill;
  m_target = std::clamp(range, 0.f, 1.f);
  m_elapsed = 0.f;
  m_animating = true;
  // With no duration the slide ends in this call instead of waiting a frame.
  if (duration <= 0.f) Update();
}

void PosFill::Update() {
  if (!m_animating) return;
  m_elapsed += engine::Time::UnscaledDeltaTime();
  if (duration <= 0.f || m_elapsed >= duration) {
    m_animating = false;
    Fill(m_target);
    return;
  }
  Fill(m_start + (m_target - m_start) * (m_elapsed / duration));
}

}  // namespace game
