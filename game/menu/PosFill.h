#pragma once
#include "engine/core/Component.h"

namespace game {

// A bar that fills by sliding its element vertically (its RectTransform's
// anchored y from verticalMin when empty to verticalMax when full), clipped by
// a mask above it.
class PosFill : public engine::Component {
 public:
  float verticalMin = 0.f;
  float verticalMax = 0.f;
  float duration = 0.4f;

  // Clamps to [0, 1] and moves the element there at once.
  void Fill(float range);
  // Slides from the current fill to `range` over `duration` seconds, a step per frame.
  void LerpFill(float range);
  float CurFill() const { return m_curFill; }
  float Target() const { return m_animating ? m_target : m_curFill; }

  void Update() override;

 private:
  float m_curFill = 0.f;
  float m_start = 0.f;
  float m_target = 0.f;
  float m_elapsed = 0.f;
  bool m_animating = false;
};

}  // namespace game
