#pragma once
#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

// Where one state of an animator stands in its clip, and the stepping that
// reports every event passed: each event fires exactly once per pass over its
// time, however large the step, and again on every loop. An event at a clip's
// start fires on the first step after the state starts; one at its end fires
// when the end is reached (for a looping clip, together with the next loop's
// start events).
//
// The clip belongs to the controller the owning animator holds.
class StatePlayback {
 public:
  // Loops fired in one step at most; a step longer than that (a frozen frame)
  // skips the events of the loops beyond.
  static constexpr int kMaxLoopsPerStep = 1000;

  void Start(int state, const AnimationClip& clip, float normalizedTime);
  void Clear() { *this = StatePlayback{}; }
  // Keeps the state and time but plays another clip (a controller's colour
  // variant); the time is fitted into the new clip's length.
  void Rebind(const AnimationClip& clip);

  bool Active() const { return m_clip != nullptr; }
  int State() const { return m_state; }
  const AnimationClip* Clip() const { return m_clip; }
  float TimeInLoop() const { return m_time; }  // clip seconds since the current loop began
  int Loops() const { return m_loops; }
  // Loops completed plus the fraction of the current one (a clip that does not
  // loop stops at 1).
  float NormalizedTime() const;
  // Position within the current pass, 0..1: where the pose is sampled.
  float SampleTime() const;

  // Moves forward by `delta` clip seconds (nothing for delta <= 0), then calls
  // fire(const AnimationEvent&) for each event passed, in time order. fire
  // returns false when a listener replaced this playback; stepping then stops
  // at once without touching the playback again, and Advance returns false.
  template <class Fire>
  bool Advance(float delta, Fire&& fire);
  // Moves forward without reporting events (a state being faded out).
  void AdvanceSilently(float delta) {
    Advance(delta, [](const AnimationEvent&) { return true; });
  }

 private:
  template <class Fire>
  static bool FirePassed(const AnimationClip& clip, float from, float to, bool includeFrom, Fire& fire);

  const AnimationClip* m_clip = nullptr;
  int m_state = -1;
  float m_time = 0.f;
  int m_loops = 0;
  bool m_started = false;  // the first step also reports events at the start time
};

template <class Fire>
bool StatePlayback::Advance(float delta, Fire&& fire) {
  if (!(delta > 0.f) || m_clip == nullptr) return true;
  // Locals only from here on: a listener may replace this playback.
  const AnimationClip& clip = *m_clip;
  const float length = clip.Length();
  const float from = m_time;
  const bool includeFrom = !m_started;
  m_started = true;
  if (!clip.Loops()) {
    const float to = std::min(from + delta, length);
    m_time = to;
    return FirePassed(clip, from, to, includeFrom, fire);
  }
  float to = from + delta;
  int wraps = 0;
  while (to >= length && wraps < kMaxLoopsPerStep) {
    to -= length;
    ++wraps;
  }
  if (to >= length) to = std::fmod(to, length);
  m_time = to;
  m_loops += wraps;
  if (wraps == 0) return FirePassed(clip, from, to, includeFrom, fire);
  if (!FirePassed(clip, from, length, includeFrom, fire)) return false;
  for (int loop = 1; loop < wraps; ++loop) {
    if (!FirePassed(clip, 0.f, length, true, fire)) return false;
  }
  return FirePassed(clip, 0.f, to, true, fire);
}

template <class Fire>
bool StatePlayback::FirePassed(const AnimationClip& clip, float from, float to, bool includeFrom, Fire& fire) {
  for (const AnimationEvent& event : clip.Events()) {
    if (event.time > to) break;
    const bool passed = event.time > from || (includeFrom && event.time == from);
    if (passed && !fire(event)) return false;
  }
  return true;
}

}  // namespace engine
