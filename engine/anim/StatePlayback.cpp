/*
 * Sets and reads a state's position in its clip, held as seconds into the current pass plus a loop
 * count.
 */
#include "engine/anim/StatePlayback.h"

#include "engine/core/Mathf.h"

namespace engine {

void StatePlayback::Start(int state, const AnimationClip& clip, float normalizedTime) {
  // Infinities and NaN start at 0, as clamping alone would not reliably remove a NaN.
  const float start = std::isfinite(normalizedTime) ? Mathf::Clamp01(normalizedTime) : 0.f;
  m_clip = &clip;
  m_state = state;
  m_time = start * clip.Length();
  m_loops = 0;
  m_started = false;
}

void StatePlayback::Rebind(const AnimationClip& clip) {
  m_clip = &clip;
  const float length = clip.Length();
  if (m_time <= length) return;
  // At 2.5 seconds, a looping clip of length 1 resumes at 0.5, while a non-looping one holds its
  // end.
  m_time = clip.Loops() ? std::fmod(m_time, length) : length;
}

float StatePlayback::NormalizedTime() const {
  if (m_clip == nullptr) return 0.f;
  const float fraction = m_time / m_clip->Length();
  return m_clip->Loops() ? static_cast<float>(m_loops) + fraction : Mathf::Clamp01(fraction);
}

float StatePlayback::SampleTime() const { return m_clip == nullptr ? 0.f : Mathf::Clamp01(m_time / m_clip->Length()); }

}  // namespace engine
