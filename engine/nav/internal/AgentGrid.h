#pragma once
#include <cstdint>
#include <vector>

namespace engine::nav_internal {

// A uniform grid over agent positions (x/z), rebuilt from scratch every step
// by counting sort into a hash table of cells: no allocation once reserved,
// and no bounds to know in advance. Items remember their cell, so cells that
// share a bucket never show each other's items.
class AgentGrid {
 public:
  struct Item {
    float x;
    float z;
    int id;
    std::uint32_t cell;
  };

  explicit AgentGrid(float cellSize, int capacity);
  // Room for `capacity` items per build; allocates only when it grows.
  void Reserve(int capacity);

  void Clear() { m_items.clear(); }
  void Add(int id, float x, float z) { m_items.push_back({x, z, id, CellKey(CellCoord(x), CellCoord(z))}); }
  void Build();

  // Calls visit(const Item&) for every item in the cells overlapping the
  // square of half size `range` around (x, z), each item once. Keep `range`
  // within a few cells: the cost grows with the square of range / CellSize.
  template <class Visit>
  void ForEachNear(float x, float z, float range, Visit&& visit) const;

  float CellSize() const { return m_cellSize; }

 private:
  int CellCoord(float v) const {
    return static_cast<int>(static_cast<double>(v) * m_invCellSize + kCoordBias) - kCoordOffset;
  }
  static std::uint32_t CellKey(int cx, int cz) {
    return (static_cast<std::uint32_t>(cx) & 0xFFFFu) | (static_cast<std::uint32_t>(cz) << 16);
  }
  std::uint32_t Bucket(std::uint32_t key) const { return (key * 2654435761u) >> m_shift; }
  void UseBucketsFor(std::size_t items);

  static constexpr std::uint32_t kMinBuckets = 64;
  static constexpr int kMinBucketBits = 6;

  // Keeps the conversion to int a truncation of a positive number (a floor).
  static constexpr int kCoordOffset = 1 << 20;
  static constexpr double kCoordBias = static_cast<double>(kCoordOffset);

  float m_cellSize;
  double m_invCellSize;
  std::uint32_t m_buckets = 0;        // reserved; a power of two
  std::uint32_t m_activeBuckets = 0;  // used by the last build; a power of two up to m_buckets
  int m_shift = 32;
  std::vector<Item> m_items;
  std::vector<Item> m_sorted;
  std::vector<std::uint32_t> m_itemBucket;
  std::vector<int> m_bucketStart;  // m_buckets + 1 entries
};

template <class Visit>
void AgentGrid::ForEachNear(float x, float z, float range, Visit&& visit) const {
  const int x0 = CellCoord(x - range);
  const int x1 = CellCoord(x + range);
  const int z0 = CellCoord(z - range);
  const int z1 = CellCoord(z + range);
  for (int cz = z0; cz <= z1; ++cz) {
    for (int cx = x0; cx <= x1; ++cx) {
      const std::uint32_t key = CellKey(cx, cz);
      const std::uint32_t b = Bucket(key);
      const int end = m_bucketStart[b + 1];
      for (int i = m_bucketStart[b]; i < end; ++i) {
        const Item& item = m_sorted[static_cast<std::size_t>(i)];
        if (item.cell == key) visit(item);
      }
    }
  }
}

}  // namespace engine::nav_internal
