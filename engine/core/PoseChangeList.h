#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class PoseStore;

// What moved, for one system: the ids it watched poses under (see
// PoseStore::Watch) whose world pose may have changed since its last Clear,
// each once, in the order they first changed.
class PoseChangeList {
 public:
  PoseChangeList() = default;
  PoseChangeList(const PoseChangeList&) = delete;
  PoseChangeList& operator=(const PoseChangeList&) = delete;
  ~PoseChangeList();

  const std::vector<int>& Ids() const { return m_ids; }
  bool Empty() const { return m_ids.empty(); }
  bool Contains(int id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < m_noted.size() && m_noted[index];
  }
  void Clear();

  void Note(int id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= m_noted.size()) m_noted.resize(index + 1 + index / 2, 0);
    if (m_noted[index]) return;
    m_noted[index] = 1;
    m_ids.push_back(id);
  }

 private:
  friend class PoseStore;

  // A watch of this list was placed in, or left, `store`: true when that was
  // its first there, or its last.
  bool AddWatchIn(PoseStore& store);
  bool RemoveWatchIn(const PoseStore& store);
  void ForgetStore(const PoseStore& store);

  struct StoreWatches {
    PoseStore* store;
    std::uint32_t watches;
  };
  std::vector<int> m_ids;
  std::vector<std::uint8_t> m_noted;     // by id
  std::vector<StoreWatches> m_stores;  // stores holding watches of this list, with how many
};

}  // namespace engine
