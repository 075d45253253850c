#include "engine/core/PoseChangeList.h"

#include <algorithm>

#include "engine/core/PoseStore.h"

namespace engine {

// A list whose watches all ended before it (the usual way) costs nothing here.
PoseChangeList::~PoseChangeList() {
  const std::vector<StoreWatches> stores = m_stores;  // each drop leaves the list
  for (const StoreWatches& s : stores) s.store->DropWatchesOf(*this);
}

void PoseChangeList::Clear() {
  for (int id : m_ids) m_noted[static_cast<std::size_t>(id)] = 0;
  m_ids.clear();
}

bool PoseChangeList::AddWatchIn(PoseStore& store) {
  for (StoreWatches& s : m_stores) {
    if (s.store == &store) return ++s.watches == 1;
  }
  m_stores.push_back({&store, 1});
  return true;
}

bool PoseChangeList::RemoveWatchIn(const PoseStore& store) {
  for (auto it = m_stores.begin(); it != m_stores.end(); ++it) {
    if (it->store != &store) continue;
    if (--it->watches != 0) return false;
    m_stores.erase(it);
    return true;
  }
  return false;
}

void PoseChangeList::ForgetStore(const PoseStore& store) {
  std::erase_if(m_stores, [&store](const StoreWatches& s) { return s.store == &store; });
}

}  // namespace engine
