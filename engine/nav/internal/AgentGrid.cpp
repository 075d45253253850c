#include "engine/nav/internal/AgentGrid.h"

#include <algorithm>

namespace engine::nav_internal {

AgentGrid::AgentGrid(float cellSize, int capacity)
    : m_cellSize(std::max(cellSize, 0.01f)), m_invCellSize(1.0 / m_cellSize) {
  Reserve(capacity);
}

void AgentGrid::Reserve(int capacity) {
  const auto n = static_cast<std::size_t>(std::max(capacity, 1));
  m_items.reserve(n);
  m_sorted.resize(std::max(m_sorted.size(), n));
  m_itemBucket.resize(std::max(m_itemBucket.size(), n));
  // About two buckets per item keeps collisions rare.
  std::uint32_t buckets = 256;
  int bits = 8;
  while (buckets < 2 * n) {
    buckets *= 2;
    ++bits;
  }
  if (buckets > m_buckets) {
    m_buckets = buckets;
    m_shift = 32 - bits;
    m_bucketStart.assign(buckets + 1, 0);
  }
}

void AgentGrid::Build() {
  if (m_items.size() > m_sorted.size()) Reserve(static_cast<int>(m_items.size()));
  std::fill(m_bucketStart.begin(), m_bucketStart.end(), 0);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    const std::uint32_t b = Bucket(item.cell);
    m_itemBucket[i] = b;
    ++m_bucketStart[b + 1];
  }
  for (std::size_t b = 1; b < m_bucketStart.size(); ++b) m_bucketStart[b] += m_bucketStart[b - 1];
  // Fill back to front from each bucket's end so the starts come out right
  // without a second table.
  for (std::size_t i = m_items.size(); i-- > 0;) {
    const std::uint32_t b = m_itemBucket[i];
    m_sorted[static_cast<std::size_t>(--m_bucketStart[b + 1])] = m_items[i];
  }
  // Each m_bucketStart[b + 1] now holds bucket b's start; shift them down.
  for (std::size_t b = 0; b + 1 < m_bucketStart.size(); ++b) m_bucketStart[b] = m_bucketStart[b + 1];
  m_bucketStart.back() = static_cast<int>(m_items.size());
}

}  // namespace engine::nav_internal
