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
  std::uint32_t buckets = kMinBuckets;
  int bits = kMinBucketBits;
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

// The table is reserved for the crowd's capacity, but each build uses only
// about two buckets per item present: a small battle clears and sums a small
// table instead of one sized for thousands.
void AgentGrid::UseBucketsFor(std::size_t items) {
  std::uint32_t buckets = kMinBuckets;
  int bits = kMinBucketBits;
  while (buckets < 2 * items && buckets < m_buckets) {
    buckets *= 2;
    ++bits;
  }
  m_activeBuckets = buckets;
  m_shift = 32 - bits;
}

void AgentGrid::Build() {
  if (m_items.size() > m_sorted.size()) Reserve(static_cast<int>(m_items.size()));
  UseBucketsFor(m_items.size());
  const std::size_t used = m_activeBuckets + 1;
  std::fill(m_bucketStart.begin(), m_bucketStart.begin() + static_cast<std::ptrdiff_t>(used), 0);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    const std::uint32_t b = Bucket(item.cell);
    m_itemBucket[i] = b;
    ++m_bucketStart[b + 1];
  }
  for (std::size_t b = 1; b < used; ++b) m_bucketStart[b] += m_bucketStart[b - 1];
  // Fill back to front from each bucket's end so the starts come out right
  // without a second table.
  for (std::size_t i = m_items.size(); i-- > 0;) {
    const std::uint32_t b = m_itemBucket[i];
    m_sorted[static_cast<std::size_t>(--m_bucketStart[b + 1])] = m_items[i];
  }
  // Each m_bucketStart[b + 1] now holds bucket b's start; shift them down.
  for (std::size_t b = 0; b + 1 < used; ++b) m_bucketStart[b] = m_bucketStart[b + 1];
  m_bucketStart[used - 1] = static_cast<int>(m_items.size());
}

}  // namespace engine::nav_internal
