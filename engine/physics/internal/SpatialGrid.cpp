/*
 * Files ids into lists by the x/z position of their boxes' centres, so that a query reads only
 * nearby cells and the wide list. Insert and Move turn a box into a list number through Classify,
 * which may first grow the grid through Cover; Place and Unplace then edit that list. A placed
 * id's slot records its list and its position there, and must change together with the list.
 * Insert has to come before Move, which indexes the slot unchecked.
 */
#include "engine/physics/internal/SpatialGrid.h"

#include <algorithm>

namespace engine::physics_internal {
namespace {
constexpr int kGrowthPadding = 8;  // cells added around new ground, so growth stays rare
}

SpatialGrid::SpatialGrid(float cellSize) : m_cellSize(cellSize > 0.01f ? cellSize : 4.f) {}

void SpatialGrid::Insert(int id, const Aabb& box) {
  if (id >= static_cast<int>(m_slots.size())) m_slots.resize(static_cast<std::size_t>(id) + 1);
  Place(id, Classify(box));
}

void SpatialGrid::Move(int id, const Aabb& box) {
  // Classify may grow the grid and renumber the cells, so it has to run before the stored cell is
  // compared.
  const int cell = Classify(box);
  if (m_slots[static_cast<std::size_t>(id)].cell == cell) return;
  Unplace(id);
  Place(id, cell);
}

void SpatialGrid::Remove(int id) {
  if (id < static_cast<int>(m_slots.size())) Unplace(id);
}

int SpatialGrid::Classify(const Aabb& box) {
  const Vec3 half = box.HalfSize();
  const float limit = m_cellSize * 0.5f;
  // Query pads its box by this same half cell. With cells of 4, a box centred at x = 3.9 with half
  // size 2 sits in cell 0 but reaches 5.9; a query starting at 5.5 looks from 3.5 and still finds
  // it.
  if (half.x > limit || half.z > limit) return kWide;
  const Vec3 c = box.Center();
  const int cx = CellOf(c.x);
  const int cz = CellOf(c.z);
  if (!Cover(cx, cz)) return kWide;
  return (cz - m_originZ) * m_cellsX + (cx - m_originX);
}

// Grows the grid to hold cell (cx, cz); false when that would pass the size cap.
bool SpatialGrid::Cover(int cx, int cz) {
  if (m_cellsX > 0 && cx >= m_originX && cx < m_originX + m_cellsX && cz >= m_originZ && cz < m_originZ + m_cellsZ) {
    return true;
  }
  int minX = cx - kGrowthPadding, maxX = cx + kGrowthPadding;
  int minZ = cz - kGrowthPadding, maxZ = cz + kGrowthPadding;
  if (m_cellsX > 0) {
    minX = std::min(minX, m_originX);
    maxX = std::max(maxX, m_originX + m_cellsX - 1);
    minZ = std::min(minZ, m_originZ);
    maxZ = std::max(maxZ, m_originZ + m_cellsZ - 1);
  }
  const int newX = maxX - minX + 1;
  const int newZ = maxZ - minZ + 1;
  if (newX > kMaxCellsPerAxis || newZ > kMaxCellsPerAxis) return false;

  std::vector<CellList> cells(static_cast<std::size_t>(newX) * static_cast<std::size_t>(newZ));
  for (int z = 0; z < m_cellsZ; ++z) {
    for (int x = 0; x < m_cellsX; ++x) {
      // Row-major index in the new layout. When a grid 17 cells wide with origin -8 grows to 26
      // wide, cell (0, 0) moves from 8 * 17 + 8 = 144 to 8 * 26 + 8 = 216.
      const int moved = (z + m_originZ - minZ) * newX + (x + m_originX - minX);
      auto& list = m_cells[static_cast<std::size_t>(z * m_cellsX + x)];
      for (int id : list) m_slots[static_cast<std::size_t>(id)].cell = moved;
      cells[static_cast<std::size_t>(moved)] = std::move(list);
    }
  }
  m_cells = std::move(cells);
  m_originX = minX;
  m_originZ = minZ;
  m_cellsX = newX;
  m_cellsZ = newZ;
  return true;
}

SpatialGrid::CellList& SpatialGrid::ListOf(int cell) {
  return cell == kWide ? m_wide : m_cells[static_cast<std::size_t>(cell)];
}

void SpatialGrid::Place(int id, int cell) {
  auto& list = ListOf(cell);
  // A crowd walking into fresh cells would otherwise grow each list step by step.
  constexpr std::size_t kFirstCapacity = 8;
  if (list.capacity() == 0) list.reserve(kFirstCapacity);
  Slot& slot = m_slots[static_cast<std::size_t>(id)];
  slot.cell = cell;
  slot.index = static_cast<int>(list.size());
  list.push_back(id);
}

void SpatialGrid::Unplace(int id) {
  Slot& slot = m_slots[static_cast<std::size_t>(id)];
  if (slot.cell == kNone) return;
  auto& list = ListOf(slot.cell);
  // The last id fills the gap, so its slot must learn the new position. If the id is itself last,
  // these writes change nothing.
  const int last = list.back();
  list[static_cast<std::size_t>(slot.index)] = last;
  m_slots[static_cast<std::size_t>(last)].index = slot.index;
  list.pop_back();
  slot = Slot{};
}

}  // namespace engine::physics_internal
