#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/EffectArt.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

// Loops an effect of the render demo: cycles its frames and, for a
// projectile, flies it along an arc from `from` to `to`, turned along its path.
class DemoEffectPlayer : public engine::Component {
 public:
  DemoEffectPlayer(engine::EffectShape shape, float duration, float phase = 0.f);

  bool projectile = false;
  engine::Vec3 from;
  engine::Vec3 to;
  float arcHeight = 2.f;

  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 PathPoint(float t) const;

  engine::EffectShape m_shape;
  float m_duration;
  float m_time;
  engine::Ref<engine::SpriteRenderer> m_renderer;
};

}  // namespace app
