/*
 * Stores one clip's events and joint tracks and repairs bad times as they are added, logging each
 * repair. Playback can therefore count on a positive finite length, events sorted within it and
 * one track per joint. ApplyTo samples the tracks into a pose, which the animator calls for each
 * state it shows.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr float kFallbackLength = 1.f;

float ValidLength(const std::string& clip, float length) {
  if (std::isfinite(length) && length > 0.f) return length;
  Log::Error(fmt::format("Animation clip '{}' has an invalid length {}; using {} s", clip, length, kFallbackLength));
  return kFallbackLength;
}

}  // namespace

// ValidLength reads m_name, not the moved-from argument; that works because m_name is declared
// before m_length and so is initialised first.
AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : m_name(std::move(name)), m_length(ValidLength(m_name, lengthSeconds)), m_loop(loop) {}

void AnimationClip::AddEvent(std::string functionName, float timeSeconds, float floatParameter) {
  // Written as a negated range test so that NaN also lands here. In a 1 s clip, 1.5 moves to 1,
  // but NaN and both infinities move to 0.
  if (!(timeSeconds >= 0.f && timeSeconds <= m_length)) {
    const float clamped = std::isfinite(timeSeconds) ? Mathf::Clamp(timeSeconds, 0.f, m_length) : 0.f;
    Log::Error(fmt::format("Animation event '{}' at {} s lies outside clip '{}' (0..{} s); moved to {} s", functionName,
                           timeSeconds, m_name, m_length, clamped));
    timeSeconds = clamped;
  }
  // Finds the first event later than the new one: with events at 0.2, 0.5 and 0.5, another 0.5
  // goes in last.
  auto at = std::upper_bound(m_events.begin(), m_events.end(), timeSeconds,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  m_events.insert(at, AnimationEvent{std::move(functionName), timeSeconds, floatParameter});
}

void AnimationClip::AddKey(int joint, float normalizedTime, Vec2 position) {
  if (joint < 0) {
    Log::Error(fmt::format("Animation clip '{}': key for joint {} ignored", m_name, joint));
    return;
  }
  if (!(normalizedTime >= 0.f && normalizedTime <= 1.f)) {
    const float clamped = std::isfinite(normalizedTime) ? Mathf::Clamp01(normalizedTime) : 0.f;
    Log::Error(fmt::format("Animation clip '{}': key of joint {} at normalized time {} moved to {}", m_name, joint,
                           normalizedTime, clamped));
    normalizedTime = clamped;
  }
  auto track =
      std::find_if(m_tracks.begin(), m_tracks.end(), [joint](const JointTrack& t) { return t.Joint() == joint; });
  // The insert may reallocate the vector, so its returned iterator replaces the old one.
  if (track == m_tracks.end()) track = m_tracks.insert(m_tracks.end(), JointTrack(joint));
  track->SetKey(normalizedTime, position);
}

const JointTrack* AnimationClip::FindTrack(int joint) const {
  for (const JointTrack& track : m_tracks) {
    if (track.Joint() == joint) return &track;
  }
  return nullptr;
}

int AnimationClip::HighestJoint() const {
  int highest = -1;
  for (const JointTrack& track : m_tracks) highest = std::max(highest, track.Joint());
  return highest;
}

void AnimationClip::ApplyTo(Pose& pose, float normalizedTime) const {
  for (const JointTrack& track : m_tracks) {
    if (pose.HasJoint(track.Joint())) pose.SetJoint(track.Joint(), track.Sample(normalizedTime));
  }
}

}  // namespace engine
