#include "game/units/FacingOrder.h"

#include <cmath>

namespace game {
namespace {

// Whole millimetres: a facing a rounding off straight (a half turn leaves
// sin 180 at about 1e-7) must not tell apart what stands straight ahead and
// behind, or left and right.
long Millimetres(float metres) { return std::lround(metres * 1000.f); }

}  // namespace

FacingOrder::Place FacingOrder::Of(engine::Vec3 point) const {
  const engine::Vec3 offset = point - m_origin;
  // Left-handed and y up: facing +z, +x is on the right.
  const float right = offset.x * m_forward.z - offset.z * m_forward.x;
  const float ahead = offset.x * m_forward.x + offset.z * m_forward.z;
  return {offset.SqrLength(), Millimetres(right), Millimetres(ahead)};
}

bool FacingOrder::Before(const Place& a, const Place& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.right != b.right) return a.right > b.right;
  return a.ahead > b.ahead;
}

}  // namespace game
