#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game {

// Puts its rect at one of two places by the screen's shape, and again whenever
// the screen changes: an upright phone frames the field so narrowly that what
// sits beside it on a wide screen would cover it.
class OrientationPlacement : public engine::Component {
 public:
  struct Place {
    engine::Vec2 anchor;    // a point of the parent
    engine::Vec2 position;  // of the rect's pivot from the anchor, canvas units
  };
  Place landscape;
  Place portrait;

  static bool IsPortrait(int width, int height) { return height > width; }

  void Start() override;
  void Update() override;
  void Apply();

 private:
  unsigned m_screenRevision = 0;
};

}  // namespace game
