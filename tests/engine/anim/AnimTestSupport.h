#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "tests/support/TestWorld.h"

namespace anim_test {

struct EventDef {
  const char* name;
  float time;
  float parameter = 0.f;
};

// A clip whose head sits at (headX, 1) throughout, so blends are easy to read.
inline std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                                       std::initializer_list<EventDef> events = {},
                                                       float headX = 0.f) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  for (const EventDef& e : events) clip->AddEvent(e.name, e.time, e.parameter);
  clip->AddKey(engine::JointIndex(engine::HumanoidJoint::Head), 0.f, {headX, 1.f});
  return clip;
}

// An animated object that records every event it hears, in order.
class AnimatorFixture : public testing_support::TestWorld {
 protected:
  engine::GameObject& object = Create("Figure");
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  std::vector<engine::AnimationEvent> heard;
  engine::EventConnection listening =
      animator.EventFired().Connect([this](const engine::AnimationEvent& e) { heard.push_back(e); });

  int Heard(const std::string& name) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                          [&](const engine::AnimationEvent& e) { return e.functionName == name; }));
  }
  std::vector<std::string> HeardNames() const {
    std::vector<std::string> names;
    for (const auto& e : heard) names.push_back(e.functionName);
    return names;
  }
  float HeadX() { return animator.CurrentPose().Joint(engine::JointIndex(engine::HumanoidJoint::Head)).x; }

  // A controller with one state per clip, named after the clip; the first is where it starts.
  static std::shared_ptr<engine::AnimatorController> ControllerOf(
      std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips, const std::string& name = "Test") {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    for (const auto& clip : clips) controller->AddState(clip->Name(), clip);
    return controller;
  }
};

}  // namespace anim_test
