/*
 * Owns the tweens and advances them once per late frame. Add stores a state, OnLateFrame passes it
 * the scaled or unscaled frame time through Step, and finished states are erased after the loop.
 * Finish ends a tween early but just marks it, so it can be called from a callback while the list
 * is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem& TweenSystem::Install(Engine& engine) {
  // A second call returns the system already there, so tweens are never split over two lists.
  if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
  return engine.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() { return Engine::Exists() ? Engine::Get().GetSystem<TweenSystem>() : nullptr; }

TweenState& TweenSystem::Add(std::unique_ptr<TweenState> state) {
  state->createdFrame = Time::FrameCount();
  m_tweens.push_back(std::move(state));
  return *m_tweens.back();
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                                [](const std::unique_ptr<TweenState>& t) { return !t->finished; }));
}

int TweenSystem::KillTweensOf(const RefTarget& target, bool complete) {
  int count = 0;
  for (std::size_t i = 0; i < m_tweens.size(); ++i) {
    TweenState& t = *m_tweens[i];
    // The live Ref matters besides the address: a new object could sit at a destroyed target's old
    // address.
    if (!t.finished && t.targetKey == &target && t.target) {
      Finish(t, complete);
      ++count;
    }
  }
  return count;
}

void TweenSystem::Finish(TweenState& state, bool complete) {
  if (state.finished) return;
  // Marked before the callbacks run, so a callback that kills this tween again returns at once.
  state.finished = true;
  if (!complete || !state.target || (state.hasOwner && !state.owner)) return;
  // A tween killed during its delay has not read its start value yet, and apply may need it.
  if (!state.started && state.capture) state.capture();
  // An even number of yoyo plays ends on a backward one: 2 loops finish at the start value, 3 at
  // the end value.
  const bool endsReversed = state.loopType == LoopType::Yoyo && state.loops > 0 && state.loops % 2 == 0;
  if (state.apply) state.apply(endsReversed ? 0.f : 1.f);
  if (state.onComplete) state.onComplete();
}

void TweenSystem::Step(TweenState& s, float dt) {
  if (!s.target || (s.hasOwner && !s.owner)) {  // what it animated is gone: end quietly
    s.finished = true;
    return;
  }
  if (s.delayLeft > 0.f) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0.f) return;
    // With 0.1 s of delay left and a frame of 0.25 s, the tween gets 0.15 s.
    dt = -s.delayLeft;  // the rest of this frame counts towards the tween
    s.delayLeft = 0.f;
  }
  if (!s.started) {
    s.started = true;
    if (s.capture) s.capture();
  }
  s.elapsed += dt;
  for (;;) {
    const bool reversed = s.loopType == LoopType::Yoyo && (s.loopsDone % 2 == 1);
    if (s.duration <= 0.f || s.elapsed >= s.duration) {
      if (s.apply) s.apply(reversed ? 0.f : 1.f);
      ++s.loopsDone;
      if (s.loops >= 0 && s.loopsDone >= s.loops) {
        s.finished = true;
        // The apply call above may have destroyed the target, so it is checked again.
        if (s.onComplete && s.target) s.onComplete();
        return;
      }
      // Carries the excess into the next play: with a duration of 0.5, an elapsed 1.2 completes
      // two plays and leaves 0.2, a progress of 0.4.
      s.elapsed = s.duration > 0.f ? s.elapsed - s.duration : 0.f;
      if (s.duration <= 0.f) return;  // a zero-length loop plays once per frame
      continue;
    }
    const float eased = EaseValue(s.ease, s.elapsed / s.duration);
    if (s.apply) s.apply(reversed ? 1.f - eased : eased);
    return;
  }
}

void TweenSystem::OnLateFrame() {
  const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
  const long long frame = Time::FrameCount();
  // Callbacks may start tweens; those begin on the next frame.
  const std::size_t count = m_tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This reference survives a callback that adds tweens: the vector may move its pointers, but
    // the states stay put.
    TweenState& t = *m_tweens[i];
    if (t.finished || t.createdFrame == frame) continue;
    Step(t, t.unscaled ? unscaled : scaled);
  }
  std::erase_if(m_tweens, [](const std::unique_ptr<TweenState>& t) { return t->finished; });
}

}  // namespace engine
