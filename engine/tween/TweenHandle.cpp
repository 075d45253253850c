/*
 * Lets game code adjust or end a tween it does not own. Calls go through the Ref to the shared
 * TweenState, so they change what the next step reads. Once the state is gone, setters and Kill do
 * nothing and IsActive is false.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* s = m_state.Get()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Ignored once the tween has started; a negative delay counts as none.
  if (TweenState* s = m_state.Get(); s && !s->started) s->delay = s->delayLeft = seconds > 0.f ? seconds : 0.f;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (TweenState* s = m_state.Get()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (TweenState* s = m_state.Get()) {
    // Zero plays once; a negative count never meets the end test in Step, so it repeats for ever.
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenState* s = m_state.Get()) s->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetOwner(RefTarget& owner) {
  if (TweenState* s = m_state.Get()) {
    s->owner = Ref<RefTarget>(&owner);
    s->hasOwner = true;
  }
  return *this;
}

bool TweenHandle::IsActive() const {
  const TweenState* s = m_state.Get();
  return s && !s->finished;
}

void TweenHandle::Kill(bool complete) {
  if (TweenState* s = m_state.Get()) TweenSystem::Finish(*s, complete);
}

}  // namespace engine
