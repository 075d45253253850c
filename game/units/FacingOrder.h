#pragma once
#include "engine/core/Vec3.h"

namespace game {

// The order in which a unit takes things that are otherwise alike (targets of
// one key, victims of one blow), read from its own place and facing: the
// nearer first, then the one further to its right, then the one further
// ahead. Physics queries list by the field's grid, which two armies facing
// each other see turned round; in this order two armies that are half turns
// of each other make the same choices.
class FacingOrder {
 public:
  struct Place {
    float distance;  // squared
    long right;      // millimetres to the right, across the facing
    long ahead;      // millimetres in front, along the facing
  };

  FacingOrder(engine::Vec3 origin, engine::Vec3 forward) : m_origin(origin), m_forward(forward) {}

  Place Of(engine::Vec3 point) const;
  // Strictly before; equal places (the same spot) are neither.
  static bool Before(const Place& a, const Place& b);

 private:
  engine::Vec3 m_origin;
  engine::Vec3 m_forward;
};

}  // namespace game
