#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game {

// Shakes an interface object about where it stands. The strength (canvas
// units) changes by -reduction per second: a negative reduction makes the
// shake grow. Its rest position is taken when the shake starts.
class UiShake : public engine::Component {
 public:
  float strength = 0.f;
  float reduction = 0.f;
  float maxStrength = 40.f;

  void Restart(float startStrength, float startReduction);
  void Update() override;

 private:
  engine::Vec2 m_rest{};
  bool m_hasRest = false;
};

}  // namespace game
