#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/JointTrack.h"
#include "engine/anim/Pose.h"
#include "engine/core/Vec2.h"

namespace engine {

// Authored animation content: a length, a loop flag, events at times in
// seconds, and keyframed joint tracks at normalized times. Build a clip fully,
// then share it as std::shared_ptr<const AnimationClip>; it never changes after.
// Joints are plain indices into whatever Skeleton the controller uses.
class AnimationClip {
 public:
  // A length that is not positive and finite is logged and becomes 1 s.
  AnimationClip(std::string name, float lengthSeconds, bool loop);

  const std::string& Name() const { return m_name; }
  float Length() const { return m_length; }
  bool Loops() const { return m_loop; }

  // Events stay sorted by time (equal times keep the order they were added).
  // A time outside 0..Length is logged and clamped into it.
  void AddEvent(std::string functionName, float timeSeconds, float floatParameter = 0.f);
  const std::vector<AnimationEvent>& Events() const { return m_events; }

  // A key of `joint` at a normalized time 0..1 (clamped, with a logged error,
  // when outside). A negative joint index is logged and ignored.
  void AddKey(int joint, float normalizedTime, Vec2 position);
  const std::vector<JointTrack>& Tracks() const { return m_tracks; }
  const JointTrack* FindTrack(int joint) const;
  // Highest joint index any track animates, or -1 without tracks.
  int HighestJoint() const;

  // Overwrites each joint this clip animates with its value at normalizedTime;
  // joints without a track (or beyond the pose) keep what the pose holds.
  void ApplyTo(Pose& pose, float normalizedTime) const;

 private:
  std::string m_name;
  float m_length;
  bool m_loop;
  std::vector<AnimationEvent> m_events;
  std::vector<JointTrack> m_tracks;
};

}  // namespace engine
