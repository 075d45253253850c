#pragma once
#include <span>

#include "engine/core/Vec2.h"

namespace engine {

// Joint positions of a stick figure in its own units: about one unit tall,
// feet on y = 0, facing +x; "right" limbs are the near ones and hold the
// weapon. The joint order of FromJoints is Hip, Neck, Head, LeftShoulder,
// LeftElbow, LeftHand, RightShoulder, RightElbow, RightHand, LeftKnee,
// LeftFoot, RightKnee, RightFoot, WeaponTip (the humanoid skeleton's order).
struct StickFigurePose {
  static constexpr int kJointCount = 14;

  Vec2 hip{0.f, 0.5f};
  Vec2 neck{0.f, 0.8f};
  Vec2 head{0.f, 0.92f};
  Vec2 leftShoulder{-0.02f, 0.78f};
  Vec2 leftElbow{-0.05f, 0.64f};
  Vec2 leftHand{-0.04f, 0.5f};
  Vec2 rightShoulder{0.02f, 0.78f};
  Vec2 rightElbow{0.06f, 0.64f};
  Vec2 rightHand{0.08f, 0.5f};
  Vec2 leftKnee{-0.04f, 0.26f};
  Vec2 leftFoot{-0.08f, 0.f};
  Vec2 rightKnee{0.04f, 0.26f};
  Vec2 rightFoot{0.08f, 0.f};
  // The held weapon points from the right hand towards this point.
  Vec2 weaponTip{0.16f, 0.82f};

  // Missing joints keep their rest position.
  static StickFigurePose FromJoints(std::span<const Vec2> joints);
  Vec2 Joint(int index) const;
  void SetJoint(int index, Vec2 position);
};

}  // namespace engine
