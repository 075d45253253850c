#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

// Where the menu's camera stands, set again whenever the screen changes. A
// wide screen gets the view the menu was laid out for. A screen taller than
// wide sees too little to the sides for it, so there the camera steps back
// and aside until a box (the formation's ground, a figure tall) fills a given
// part of the screen: the field left of the panels an upright screen puts on
// the right, above the Army page's strip of cards.
class MenuCameraFraming : public engine::Component {
 public:
  engine::Vec3 widePosition;
  engine::Vec3 wideTarget;
  engine::Vec3 keptMin;  // the box kept in view on an upright screen, world units
  engine::Vec3 keptMax;
  // The part of an upright screen the box fills, as fractions of its width and
  // height from the bottom left.
  engine::Vec2 uprightMin{0.05f, 0.26f};
  engine::Vec2 uprightMax{0.58f, 0.9f};

  void Start() override;
  void Update() override;
  void Apply();

 private:
  struct ScreenBox {
    engine::Vec2 min;
    engine::Vec2 max;
  };
  ScreenBox Project(const engine::Camera& camera) const;  // in fractions of the screen
  void FitStep(const engine::Camera& camera);

  unsigned m_screenRevision = 0;
};

}  // namespace game
