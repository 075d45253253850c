/*
 * Stores a joint's keys sorted by time with no two at the same time, which SetKey maintains and
 * Sample relies on for its binary search and its division.
 */
#include "engine/anim/JointTrack.h"

#include <algorithm>

namespace engine {
namespace {
bool KeyBefore(float time, const JointTrack::Key& key) { return time < key.time; }
}  // namespace

void JointTrack::SetKey(float normalizedTime, Vec2 position) {
  // Finds the first key strictly later, so a key at exactly this time can only be the one just
  // before it.
  auto at = std::upper_bound(m_keys.begin(), m_keys.end(), normalizedTime, KeyBefore);
  if (at != m_keys.begin() && std::prev(at)->time == normalizedTime) {
    std::prev(at)->position = position;
    return;
  }
  m_keys.insert(at, Key{normalizedTime, position});
}

Vec2 JointTrack::Sample(float normalizedTime) const {
  if (m_keys.empty()) return {};
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), normalizedTime, KeyBefore);
  if (next == m_keys.begin()) return next->position;
  if (next == m_keys.end()) return m_keys.back().position;
  const Key& a = *std::prev(next);
  const Key& b = *next;
  // With keys at 0.2 and 0.6, sampling at 0.3 gives t = 0.25.
  const float t = (normalizedTime - a.time) / (b.time - a.time);  // b.time > a.time: keys are distinct
  return a.position + (b.position - a.position) * t;
}

}  // namespace engine
