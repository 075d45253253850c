#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GroundShapeRenderer;
}

namespace game {

// The capture circle of a lucky block: a disc that fills as the capture
// runs, in the capturer's colour, inside a frame that takes
// frameFXFilledColor once full.
class FillAreaFX : public engine::Component {
 public:
  engine::Color frameFXFilledColor{1.f, 0.92f, 0.35f, 1.f};
  engine::Ref<engine::GroundShapeRenderer> fillSprite;
  engine::Ref<engine::GroundShapeRenderer> frameFX;

  float FillAmount() const { return fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float value);
  // The colour the disc fills in: the capturing faction's.
  void SetFillColor(engine::Color color);

  void Start() override;

 private:
  void ApplyFill();

  float fillAmount = 0.f;
  engine::Color startColor;
  bool started = false;
  bool colorChanged = false;
};

}  // namespace game
