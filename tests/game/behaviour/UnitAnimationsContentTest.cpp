/*
 * Validates the registered animation content against the unit roster and the units sheet. The
 * fixture registers the controllers and converts the sheet into a dictionary; the tests then load
 * controllers by path and inspect their states, clips and events. Timing checks compare clips with
 * the attack interval from the sheet, while pose checks sample clips onto a humanoid skeleton and
 * measure joint positions. Clips are found by the name key + "_" + state, so a renamed kind or
 * state shows up here as a missing clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Resources.h"
#include "game/content/UnitAnimations.h"
#include "game/content/UnitKinds.h"
#include "game/core/CsvConverter.h"
#include "game/core/CsvDownloader.h"
#include "game/core/EditorDebug.h"
#include "game/units/UnitAnimator.h"
#include "tests/support/TestWorld.h"

namespace behaviour_tests {
namespace {

using engine::HumanoidJoint;
using engine::JointIndex;
using game::UnitAnimations;

// Registration has to come before the first Load, so the constructor does it for each test. A page
// that fails to load leaves `units` empty instead of failing here; the tests that need it assert
// on its contents.
class UnitAnimationsContentTest : public testing_support::TestWorld {
 protected:
  UnitAnimationsContentTest() {
    game::RegisterUnitAnimations();
    auto page = engine::Resources::LoadText(std::string(game::CsvDownloader::PagesFolder) +
                                            std::string(game::CsvDownloader::UnitsSheet));
    if (page) game::CsvConverter::Convert(*page, units);
  }
  // A kind without an attackDuration entry gives 0, which the caller's ASSERT_GT turns into a
  // failure.
  float Interval(const std::string& key) const {
    auto it = units.find(key + "_attackDuration");
    return it == units.end() ? 0.f : it->second;
  }
  static std::shared_ptr<const engine::RuntimeAnimatorController> Load(const std::string& path) {
    return engine::AnimatorControllerRegistry::Load(path);
  }
  // Starts from a fresh copy of the rest pose, so samples do not build on one another. Callers
  // pass 0 for the start of the clip, 0.5 for half way and 1 for the end.
  static engine::Pose PoseOf(const engine::AnimationClip& clip, float t) {
    engine::Pose pose = engine::HumanoidSkeleton::Shared()->RestPose();
    clip.ApplyTo(pose, t);
    return pose;
  }
  static float Y(const engine::Pose& pose, HumanoidJoint joint) { return pose.Joint(JointIndex(joint)).y; }

  game::ParameterDictionary units;
};

TEST_F(UnitAnimationsContentTest, EveryRosterKindHasAControllerForEachSideWithTheStatesAndParameters) {
  ASSERT_FALSE(units.empty()) << "the units page loads";
  for (const game::UnitKind& kind : game::UnitKinds()) {
    SCOPED_TRACE(kind.key);
    const UnitAnimations::KindAnimations* animations = UnitAnimations::Find(kind.key);
    ASSERT_NE(animations, nullptr);
    for (const std::string& path : {UnitAnimations::WhitePath(kind.key), UnitAnimations::BlackPath(kind.key)}) {
      auto controller = Load(path);
      ASSERT_NE(controller, nullptr) << path;
      ASSERT_TRUE(controller->Playable());
      const engine::AnimatorController& states = controller->Definition();
      // Idle and Death are demanded of the whole roster; Run and the attack states are added just
      // for kinds that walk.
      std::vector<std::string> expected{"Idle", "Death"};
      if (kind.Walks()) {
        expected.push_back("Run");
        for (const std::string& attack : UnitAnimations::AttackStates(kind.key)) expected.push_back(attack);
        EXPECT_FALSE(UnitAnimations::AttackStates(kind.key).empty()) << "every walker has an attack";
      }
      for (const std::string& state : expected) {
        // A negative index means the state was not found, so 0 is a valid result.
        EXPECT_GE(states.FindState(state), 0) << state;
        EXPECT_NE(controller->FindClip(std::string(kind.key) + "_" + state), nullptr) << state;
      }
      for (const std::string& parameter : UnitAnimations::ParameterNames()) {
        EXPECT_GE(states.FindParameter(engine::Animator::ParameterId(parameter)), 0) << parameter;
      }
    }
  }
}

TEST_F(UnitAnimationsContentTest, AttackClipsFitTheAttackIntervalAndLandTheirHitsInside) {
  // CheckAnimationsDuration logs its warnings only while EditorDebug is on. Without this the zero
  // warning count at the end would hold even for bad content.
  game::EditorDebug::SetEnabled(true);
  testing_support::LogCapture log;
  for (const game::UnitKind& kind : game::UnitKinds()) {
    const std::vector<std::string> attacks = UnitAnimations::AttackStates(kind.key);
    // Kinds without attacks, such as the Castle, have no cycle to measure.
    if (attacks.empty()) continue;
    SCOPED_TRACE(kind.key);
    const float interval = Interval(kind.key);
    ASSERT_GT(interval, 0.f);
    for (const std::string& path : {UnitAnimations::WhitePath(kind.key), UnitAnimations::BlackPath(kind.key)}) {
      auto controller = Load(path);
      EXPECT_TRUE(game::UnitAnimator::CheckAnimationsDuration(*controller, kind.key, attacks, interval)) << path;
      for (const std::string& state : attacks) {
        const engine::AnimationClip* clip = controller->FindClip(std::string(kind.key) + "_" + state);
        ASSERT_NE(clip, nullptr);
        int hits = 0;
        for (const engine::AnimationEvent& e : clip->Events()) {
          // Clips may carry other events; only AttackActionEvent counts as a hit.
          if (e.functionName != "AttackActionEvent") continue;
          ++hits;
          EXPECT_GT(e.time, 0.f);
          EXPECT_LT(e.time, interval) << state << " lands inside the cycle";
          // The value is the power of the hit: a fraction of full damage up to 1, or 0 when none
          // was authored, which the animator raises as a full hit.
          EXPECT_TRUE(e.floatParameter == 0.f || (e.floatParameter > 0.f && e.floatParameter <= 1.f));
        }
        EXPECT_GE(hits, 1) << state;
      }
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  game::EditorDebug::SetEnabled(false);
}

// Length and hit times must be equal to the bit, so neither side strikes sooner. The stance is
// compared through the head's x in the first frame of Attack1.
TEST_F(UnitAnimationsContentTest, SidesShareTimingButNotStance) {
  for (const char* key : {"Swordsman", "Dog", "Archer"}) {
    SCOPED_TRACE(key);
    auto white = Load(UnitAnimations::WhitePath(key));
    auto black = Load(UnitAnimations::BlackPath(key));
    const std::string name = std::string(key) + "_Attack1";
    const engine::AnimationClip* w = white->FindClip(name);
    const engine::AnimationClip* b = black->FindClip(name);
    ASSERT_TRUE(w && b);
    EXPECT_EQ(w->Length(), b->Length());
    // Equal sizes are asserted first because the loop below indexes both event lists with one
    // counter.
    ASSERT_EQ(w->Events().size(), b->Events().size());
    for (std::size_t i = 0; i < w->Events().size(); ++i) EXPECT_EQ(w->Events()[i].time, b->Events()[i].time);
    const engine::Pose wp = PoseOf(*w, 0.f);
    const engine::Pose bp = PoseOf(*b, 0.f);
    EXPECT_NE(wp.Joint(JointIndex(HumanoidJoint::Head)).x, bp.Joint(JointIndex(HumanoidJoint::Head)).x);
  }
}

TEST_F(UnitAnimationsContentTest, FiguresStandOnTheGroundMoveTheirLimbsAndEndLyingDown) {
  for (const UnitAnimations::KindAnimations& kind : UnitAnimations::Kinds()) {
    // Buildings are skipped, since the checks below concern feet, strides and falling bodies.
    if (kind.plan == game::BodyPlan::Building) continue;
    SCOPED_TRACE(kind.key);
    auto controller = Load(UnitAnimations::WhitePath(kind.key));
    const engine::AnimationClip* idle = controller->FindClip(std::string(kind.key) + "_Idle");
    const engine::AnimationClip* run = controller->FindClip(std::string(kind.key) + "_Run");
    const engine::AnimationClip* death = controller->FindClip(std::string(kind.key) + "_Death");
    ASSERT_TRUE(idle && run && death);
    EXPECT_TRUE(idle->Loops());
    EXPECT_TRUE(run->Loops());
    EXPECT_FALSE(death->Loops());
    const engine::Pose standing = PoseOf(*idle, 0.f);
    // The lower foot decides, so a stance with one foot raised still counts as standing.
    const float lowestFoot = std::min(Y(standing, HumanoidJoint::LeftFoot), Y(standing, HumanoidJoint::RightFoot));
    EXPECT_NEAR(lowestFoot, 0.f, 0.08f) << "feet on the ground";
    EXPECT_GT(Y(standing, HumanoidJoint::Head), Y(standing, HumanoidJoint::Hip));
    // A run cycle swaps the legs half way and comes back to where it began.
    const engine::Pose stride = PoseOf(*run, 0.f);
    const engine::Pose swapped = PoseOf(*run, 0.5f);
    const int foot = JointIndex(HumanoidJoint::RightFoot);
    // The foot must shift by more than 0.05 in x between the two halves of the cycle; a run clip
    // with still legs would give 0.
    EXPECT_GT(std::fabs(stride.Joint(foot).x - swapped.Joint(foot).x), 0.05f);
    // The end has to match the start, or the looping clip would jump at each repeat.
    EXPECT_FLOAT_EQ(PoseOf(*run, 1.f).Joint(foot).x, stride.Joint(foot).x);
    const engine::Pose dead = PoseOf(*death, 1.f);
    EXPECT_LT(Y(dead, HumanoidJoint::Head), 0.3f) << "a dead figure lies on the ground";
    // A NaN in a joint other than the head would slip past the height check above, so each joint
    // is tested.
    for (const engine::Vec2 joint : dead.Joints()) EXPECT_TRUE(std::isfinite(joint.x) && std::isfinite(joint.y));
  }
}

// The attack list and the controller's states are separate: the King's Attack5 exists as a state
// but is left out of the list, so it is not played as an ordinary attack. An unknown key gives an
// empty list, not an error.
TEST_F(UnitAnimationsContentTest, AttackStatesNameOnlyTheCyclesWithAHit) {
  EXPECT_EQ(UnitAnimations::AttackStates("King"), (std::vector<std::string>{"Attack1"})) << "Attack5 is the summon";
  EXPECT_EQ(UnitAnimations::AttackStates("Swordsman"), (std::vector<std::string>{"Attack1", "Attack2"}));
  EXPECT_TRUE(UnitAnimations::AttackStates("Castle").empty());
  EXPECT_TRUE(UnitAnimations::AttackStates("Nobody").empty());
  auto king = Load(UnitAnimations::WhitePath("King"));
  EXPECT_GE(king->Definition().FindState("Attack5"), 0);
}

// Samples the Black controllers; the standing pose of the White ones is measured in the test
// above.
TEST_F(UnitAnimationsContentTest, NoClipSinksAFootIntoTheGround) {
  for (const UnitAnimations::KindAnimations& kind : UnitAnimations::Kinds()) {
    if (kind.plan == game::BodyPlan::Building) continue;
    auto controller = Load(UnitAnimations::BlackPath(kind.key));
    for (const auto& clip : controller->Clips()) {
      if (clip->Name().find("_Death") != std::string::npos) continue;  // a falling body may tumble
      // 21 samples, from 0 to 1 in steps of 0.05, both ends included.
      for (int i = 0; i <= 20; ++i) {
        const engine::Pose pose = PoseOf(*clip, static_cast<float>(i) / 20.f);
        const float foot = std::min(Y(pose, HumanoidJoint::LeftFoot), Y(pose, HumanoidJoint::RightFoot));
        // The tolerance lets a foot dip less than 0.07 below the ground at y = 0.
        EXPECT_GT(foot, -0.07f) << clip->Name() << " at " << i / 20.f;
      }
    }
  }
}

}  // namespace
}  // namespace behaviour_tests
