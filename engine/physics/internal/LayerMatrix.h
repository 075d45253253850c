/*
 * Stores one mask for each of 32 layers, which Set edits and Touch and Row read.
 */
#pragma once
#include <array>

#include "engine/physics/LayerMask.h"

namespace engine::physics_internal {

// Which layers touch which, for contacts and triggers. Symmetric; all on.
class LayerMatrix {
 public:
  LayerMatrix() { m_rows.fill(kAllLayers); }
  bool Touch(int a, int b) const { return a >= 0 && a < 32 && LayerInMask(b, m_rows[static_cast<std::size_t>(a)]); }
  // An out-of-range layer gets an empty mask, so it touches nothing.
  LayerMask Row(int layer) const { return layer >= 0 && layer < 32 ? m_rows[static_cast<std::size_t>(layer)] : 0u; }
  void Set(int a, int b, bool touch) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows are written, so the answer is the same whichever layer is asked first.
    Apply(a, b, touch);
    Apply(b, a, touch);
  }

 private:
  void Apply(int row, int layer, bool touch) {
    auto& r = m_rows[static_cast<std::size_t>(row)];
    r = touch ? (r | LayerBit(layer)) : (r & ~LayerBit(layer));
  }
  std::array<LayerMask, 32> m_rows;
};

}  // namespace engine::physics_internal
