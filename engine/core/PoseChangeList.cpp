#include "engine/core/PoseChangeList.h"

#include <algorithm>

#include "engine/core/PoseStore.h"

namespace engine {

PoseChangeList::~PoseChangeList() {
  for (PoseStore* store : m_stores) store->DropWatchesOf(*this);
}

void PoseChangeList::Clear() {
  for (int id : m_ids) m_noted[static_cast<std::size_t>(id)] = 0;
  m_ids.clear();
}

void PoseChangeList::AddStore(PoseStore& store) {
  if (std::find(m_stores.begin(), m_stores.end(), &store) == m_stores.end()) m_stores.push_back(&store);
}

void PoseChangeList::ForgetStore(const PoseStore& store) { std::erase(m_stores, &store); }

}  // namespace engine
