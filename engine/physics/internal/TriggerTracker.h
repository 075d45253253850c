#pragma once
#include <vector>

#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/LayerMatrix.h"

namespace engine::physics_internal {

// Which colliders overlap which trigger. A pair of two triggers is tracked by
// the one in the lower slot, so it enters and exits once. Events of a step are
// queued and then claimed one by one as they are delivered: a pair whose enter
// was never delivered never delivers an exit, and removing a collider hands
// back at once the exits still owed for it.
class TriggerTracker {
 public:
  struct Event {
    int trigger;
    int other;
    bool enter;
  };

  void SetTrigger(int slot, bool isTrigger);
  void Step(const ColliderRegistry& registry, const LayerMatrix& layers, std::vector<Event>& events);
  // True when a queued event should be delivered now.
  bool Claim(const Event& event);
  // Forgets every pair with `slot`; appends the exits owed for them.
  void RemoveSlot(int slot, std::vector<Event>& exits);

 private:
  struct Pair {
    int other;
    bool announced;
    bool leaving;
  };
  std::vector<Pair>& PairsOf(int trigger);
  Pair* Find(int trigger, int other);

  std::vector<int> m_triggers;
  std::vector<std::vector<Pair>> m_pairs;  // by trigger slot, sorted by other
  std::vector<int> m_current;
  std::vector<Pair> m_merged;
};

}  // namespace engine::physics_internal
