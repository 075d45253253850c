#pragma once
#include <cmath>
#include <vector>

#include "engine/core/ObjectAllocator.h"
#include "engine/physics/internal/ColliderShape.h"

namespace engine::physics_internal {

// Broadphase for many small moving colliders on a flat field: a dense grid of
// square cells over x/z. A small entry (no wider than half a cell) sits in the
// one cell that holds its centre, so moving it costs a compare, and a cell
// change a swap-remove. Wide entries (walls, the ground) and entries outside
// the grid's reach sit in one list that every query walks. The grid grows to
// cover new ground, up to kMaxCellsPerAxis cells a side; it allocates only
// when it grows or a cell's list grows.
class SpatialGrid {
 public:
  static constexpr int kMaxCellsPerAxis = 512;

  explicit SpatialGrid(float cellSize);

  void Insert(int id, const Aabb& box);
  void Move(int id, const Aabb& box);
  void Remove(int id);

  // Calls visit(id) for every entry that may overlap `box`; stops early when
  // visit returns false. Returns false when it stopped early.
  template <class Visit>
  bool Query(const Aabb& box, Visit&& visit) const {
    for (int id : m_wide) {
      if (!visit(id)) return false;
    }
    if (m_cellsX == 0) return true;
    const float pad = m_cellSize * 0.5f;
    const int x0 = std::max(CellOf(box.min.x - pad) - m_originX, 0);
    const int x1 = std::min(CellOf(box.max.x + pad) - m_originX, m_cellsX - 1);
    const int z0 = std::max(CellOf(box.min.z - pad) - m_originZ, 0);
    const int z1 = std::min(CellOf(box.max.z + pad) - m_originZ, m_cellsZ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        for (int id : m_cells[static_cast<std::size_t>(z * m_cellsX + x)]) {
          if (!visit(id)) return false;
        }
      }
    }
    return true;
  }

  float CellSize() const { return m_cellSize; }

 private:
  static constexpr int kWide = -2;
  static constexpr int kNone = -1;
  struct Slot {
    int cell = kNone;  // dense cell index, kWide, or kNone
    int index = -1;    // position in that cell's list
  };

  int CellOf(float v) const { return static_cast<int>(std::floor(v / m_cellSize)); }
  int Classify(const Aabb& box);
  bool Cover(int cx, int cz);
  void Place(int id, int cell);
  void Unplace(int id);
  // Cell lists come from object memory: a battle walking into fresh ground
  // fills new cells every few frames.
  using CellList = std::vector<int, ObjectAllocator<int>>;
  CellList& ListOf(int cell);

  float m_cellSize;
  int m_originX = 0;
  int m_originZ = 0;
  int m_cellsX = 0;
  int m_cellsZ = 0;
  std::vector<CellList> m_cells;
  CellList m_wide;
  std::vector<Slot> m_slots;  // by id
};

}  // namespace engine::physics_internal
