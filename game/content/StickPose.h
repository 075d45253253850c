#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Pose.h"

namespace game {

// A stick-figure pose told by angles, turned into the humanoid skeleton's
// joint positions (x forward, y up, feet on the ground). Limb angles are in
// degrees from straight down, positive towards the front: 90 points forward,
// 180 straight up. Bends are added along the limb. The weapon angle is from
// straight up, positive forward (90 = held level, pointing ahead).
struct StickPose {
  float bob = 0.f;   // hip height change
  float hipX = 0.f;  // hip shift forward
  float lean = 3.f;  // torso from upright, forward positive
  float headTilt = 0.f;
  float thighL = -6.f, shinL = 4.f;  // back (far) leg; shin bend flexes the knee
  float thighR = 6.f, shinR = 4.f;   // front (near) leg
  float armL = -10.f, foreL = 15.f;  // far arm
  float armR = 20.f, foreR = 50.f;   // near arm, the weapon hand
  float weapon = 40.f;
  float weaponLength = 0.32f;

  // Body proportions of the skeleton's rest figure.
  static constexpr float kHipHeight = 0.5f;
  static constexpr float kTorso = 0.3f;
  static constexpr float kNeckToHead = 0.12f;
  static constexpr float kThigh = 0.26f;
  static constexpr float kShin = 0.26f;
  static constexpr float kUpperArm = 0.15f;
  static constexpr float kForearm = 0.15f;

  engine::Pose ToPose() const;
  // A key of every joint at a normalized time of the clip.
  void KeyInto(engine::AnimationClip& clip, float normalizedTime) const;
};

}  // namespace game
