/*
 * Turns overlap tests into enter and exit events. Step compares the present overlaps of each live
 * trigger with its stored pairs and queues the differences; Claim, called when a queued event is
 * about to be delivered, decides whether it still holds and updates the pair. An announced pair
 * stays stored until its exit is claimed or RemoveSlot hands that exit back.
 */
#include "engine/physics/internal/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/internal/ShapeTests.h"

namespace engine::physics_internal {

std::vector<TriggerTracker::Pair>& TriggerTracker::PairsOf(int trigger) {
  if (trigger >= static_cast<int>(m_pairs.size())) m_pairs.resize(static_cast<std::size_t>(trigger) + 1);
  return m_pairs[static_cast<std::size_t>(trigger)];
}

TriggerTracker::Pair* TriggerTracker::Find(int trigger, int other) {
  auto& pairs = PairsOf(trigger);
  auto it = std::lower_bound(pairs.begin(), pairs.end(), other, [](const Pair& p, int o) { return p.other < o; });
  return (it != pairs.end() && it->other == other) ? &*it : nullptr;
}

void TriggerTracker::SetTrigger(int slot, bool isTrigger) {
  auto it = std::find(m_triggers.begin(), m_triggers.end(), slot);
  if (isTrigger && it == m_triggers.end()) m_triggers.push_back(slot);
  if (!isTrigger && it != m_triggers.end()) m_triggers.erase(it);
}

void TriggerTracker::Step(const ColliderRegistry& registry, const LayerMatrix& layers, std::vector<Event>& events) {
  for (int trigger : m_triggers) {
    if (!registry.IsLive(trigger)) continue;
    const auto& self = registry.At(trigger);
    m_current.clear();
    registry.Visit(self.bounds, layers.Row(self.layer), true, [&](const ColliderRegistry::Entry& e, int slot) {
      if (slot == trigger || e.object == self.object) return true;
      if (e.trigger && slot < trigger) return true;  // the other trigger tracks this pair
      if (ShapesOverlap(self.world, e.world)) m_current.push_back(slot);
      return true;
    });
    // The merge below needs both lists in ascending slot order, and Find's binary search needs the
    // merged result sorted too.
    std::sort(m_current.begin(), m_current.end());

    auto& pairs = PairsOf(trigger);
    m_merged.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs.size() || j < m_current.size()) {
      // With stored pairs 3 and 5 and current overlaps 5 and 8, 3 leaves, 5 is kept and 8 enters.
      if (j == m_current.size() || (i < pairs.size() && pairs[i].other < m_current[j])) {
        // A pair whose enter was not claimed is dropped here without an exit; its queued enter
        // then finds no pair in Claim and is refused.
        if (pairs[i].announced) {
          m_merged.push_back({pairs[i].other, true, true});
          events.push_back({trigger, pairs[i].other, false});
        }
        ++i;
      } else if (i == pairs.size() || m_current[j] < pairs[i].other) {
        m_merged.push_back({m_current[j], false, false});
        events.push_back({trigger, m_current[j], true});
        ++j;
      } else {
        // Kept with its flags. If the overlap returns before a queued exit is claimed, that exit
        // still goes out and erases the pair, and a later Step enters it anew.
        m_merged.push_back(pairs[i]);
        ++i;
        ++j;
      }
    }
    pairs.swap(m_merged);
  }
}

bool TriggerTracker::Claim(const Event& event) {
  Pair* pair = Find(event.trigger, event.other);
  if (!pair) return false;
  if (event.enter) {
    if (pair->announced || pair->leaving) return false;
    pair->announced = true;
    return true;
  }
  if (!pair->leaving) return false;
  // Read before the erase, which invalidates the pointer.
  const bool owed = pair->announced;
  auto& pairs = PairsOf(event.trigger);
  pairs.erase(pairs.begin() + (pair - pairs.data()));
  return owed;
}

void TriggerTracker::RemoveSlot(int slot, std::vector<Event>& exits) {
  if (slot < static_cast<int>(m_pairs.size())) {
    for (const Pair& p : m_pairs[static_cast<std::size_t>(slot)]) {
      if (p.announced) exits.push_back({slot, p.other, false});
    }
    m_pairs[static_cast<std::size_t>(slot)].clear();
  }
  // The slot's own pairs are settled above; the loop below handles the remaining triggers that
  // hold it as their other side.
  SetTrigger(slot, false);
  for (int trigger : m_triggers) {
    if (Pair* p = Find(trigger, slot)) {
      if (p->announced) exits.push_back({trigger, slot, false});
      auto& pairs = PairsOf(trigger);
      pairs.erase(pairs.begin() + (p - pairs.data()));
    }
  }
}

}  // namespace engine::physics_internal
