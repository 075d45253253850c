#include "game/content/UnitMotions.h"

#include <algorithm>

#include "engine/anim/HumanoidSkeleton.h"
#include "game/content/StickPose.h"

namespace game {
namespace {

struct Key {
  float time;  // normalized
  StickPose pose;
};

StickPose Styled(StickPose pose, const FigureStyle& style) {
  pose.lean += style.leanBias;
  pose.thighL -= style.stanceWidth;
  pose.thighR += style.stanceWidth;
  return pose;
}

std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                                const std::vector<Key>& keys, const FigureStyle& style) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  for (const Key& key : keys) Styled(key.pose, style).KeyInto(*clip, key.time);
  return clip;
}

// --- Upright figures ---

StickPose Ready() { return StickPose{}; }

StickPose Breath() {
  StickPose p;
  p.bob = -0.012f;
  p.lean = 4.f;
  p.armR = 23.f;
  p.armL = -8.f;
  return p;
}

// One contact pose of the run; `mirror` swaps the legs and arms.
StickPose Stride(bool mirror) {
  StickPose p;
  p.lean = 12.f;
  const float front = 32.f, back = -30.f;
  p.thighR = mirror ? back : front;
  p.shinR = mirror ? 55.f : 8.f;
  p.thighL = mirror ? front : back;
  p.shinL = mirror ? 8.f : 55.f;
  p.armR = mirror ? 40.f : -30.f;
  p.foreR = 60.f;
  p.armL = mirror ? -30.f : 40.f;
  p.foreL = 60.f;
  p.weapon = mirror ? 60.f : 20.f;
  return p;
}

StickPose Passing(bool mirror) {
  StickPose p;
  p.lean = 12.f;
  p.bob = 0.03f;
  p.thighR = mirror ? 12.f : -2.f;
  p.shinR = mirror ? 85.f : 20.f;
  p.thighL = mirror ? -2.f : 12.f;
  p.shinL = mirror ? 20.f : 85.f;
  p.armR = 5.f;
  p.foreR = 60.f;
  p.armL = 5.f;
  p.foreL = 60.f;
  p.weapon = 40.f;
  return p;
}

StickPose Lunge(StickPose p) {
  p.thighR = 28.f;
  p.shinR = 36.f;
  p.thighL = -22.f;
  p.shinL = 10.f;
  p.bob = -0.02f;
  return p;
}

StickPose Staggered() {
  StickPose p;
  p.lean = -18.f;
  p.armR = 140.f;
  p.armL = 150.f;
  p.thighR = 15.f;
  p.weapon = -40.f;
  return p;
}

StickPose Falling() {
  StickPose p;
  p.lean = -60.f;
  p.bob = -0.2f;
  p.thighR = 60.f;
  p.shinR = 20.f;
  p.thighL = 60.f;
  p.shinL = 10.f;
  p.armR = -120.f;
  p.armL = -140.f;
  p.weapon = -80.f;
  return p;
}

StickPose Lying() {
  StickPose p;
  p.lean = -88.f;
  p.bob = -0.42f;
  p.headTilt = -4.f;
  p.thighR = 86.f;
  p.shinR = 4.f;
  p.thighL = 80.f;
  p.shinL = 10.f;
  p.armR = -95.f;
  p.foreR = 0.f;
  p.armL = -80.f;
  p.foreL = 0.f;
  p.weapon = -95.f;
  return p;
}

// --- On all fours (torso level, arms as forelegs) ---

StickPose Crouched() {
  StickPose p;
  p.bob = -0.22f;
  p.lean = 76.f;
  p.headTilt = -40.f;
  p.thighR = 50.f;
  p.shinR = 110.f;
  p.thighL = 40.f;
  p.shinL = 107.f;
  p.armR = 5.f;
  p.foreR = 0.f;
  p.armL = -5.f;
  p.foreL = 0.f;
  p.weapon = 110.f;  // the jaws
  p.weaponLength = 0.12f;
  return p;
}

StickPose Gallop(bool gathered) {
  StickPose p = Crouched();
  p.bob = gathered ? -0.24f : -0.17f;
  p.armR = gathered ? -25.f : 35.f;
  p.armL = gathered ? -15.f : 25.f;
  p.thighR = gathered ? 65.f : -25.f;
  p.shinR = gathered ? 120.f : 40.f;
  p.thighL = gathered ? 55.f : -35.f;
  p.shinL = gathered ? 115.f : 35.f;
  return p;
}

StickPose OnItsSide() {
  StickPose p = Crouched();
  p.bob = -0.4f;
  p.lean = 95.f;
  p.headTilt = -5.f;
  p.thighR = 80.f;
  p.shinR = 10.f;
  p.thighL = 78.f;
  p.shinL = 0.f;
  p.armR = 80.f;
  p.armL = 70.f;
  return p;
}

// --- Buildings (the figure's joints only sink when it falls) ---

StickPose Collapsed() {
  StickPose p;
  p.bob = -0.45f;
  p.lean = 60.f;
  p.thighR = 80.f;
  p.thighL = -80.f;
  p.armR = 90.f;
  p.armL = -90.f;
  return p;
}

// --- Attack gestures: wind-up, strike (at the hit), follow-through ---

struct Gesture {
  StickPose windUp;
  StickPose strike;
  StickPose follow;
};

Gesture SwingGesture() {
  Gesture g;
  g.windUp.armR = 165.f;
  g.windUp.foreR = 15.f;
  g.windUp.weapon = -35.f;
  g.windUp.lean = -4.f;
  g.strike = Lunge(Ready());
  g.strike.armR = 75.f;
  g.strike.foreR = 10.f;
  g.strike.weapon = 115.f;
  g.strike.lean = 14.f;
  g.follow = g.strike;
  g.follow.armR = 35.f;
  g.follow.weapon = 150.f;
  return g;
}

Gesture ThrustGesture() {
  Gesture g;
  g.windUp.armR = 40.f;
  g.windUp.foreR = 110.f;
  g.windUp.weapon = 90.f;
  g.windUp.lean = -2.f;
  g.strike = Lunge(Ready());
  g.strike.armR = 88.f;
  g.strike.foreR = 0.f;
  g.strike.weapon = 90.f;
  g.strike.lean = 16.f;
  g.follow = g.strike;
  g.follow.armR = 70.f;
  g.follow.foreR = 30.f;
  return g;
}

Gesture BowGesture() {
  Gesture g;
  // The bow arm goes level, the far hand draws the string back to the chin.
  g.windUp.armR = 90.f;
  g.windUp.foreR = 0.f;
  g.windUp.weapon = 0.f;
  g.windUp.armL = 85.f;
  g.windUp.foreL = 95.f;
  g.strike = g.windUp;
  g.strike.armL = 45.f;
  g.strike.foreL = 150.f;  // the string hand flies back on the loose
  g.strike.lean = 0.f;
  g.follow = g.strike;
  g.follow.armR = 70.f;
  g.follow.armL = 10.f;
  g.follow.foreL = 40.f;
  return g;
}

Gesture ThrowGesture() {
  Gesture g;
  g.windUp.armR = 150.f;
  g.windUp.foreR = 45.f;
  g.windUp.weapon = 70.f;
  g.windUp.lean = -10.f;
  g.windUp.armL = 80.f;
  g.windUp.thighL = -20.f;
  g.windUp.shinL = 25.f;
  g.strike = Lunge(Ready());
  g.strike.armR = 95.f;
  g.strike.foreR = 0.f;
  g.strike.weapon = 95.f;
  g.strike.lean = 20.f;
  g.follow = g.strike;
  g.follow.armR = 30.f;
  g.follow.weapon = 130.f;
  return g;
}

Gesture CastGesture() {
  Gesture g;
  g.windUp.armR = 150.f;
  g.windUp.foreR = 10.f;
  g.windUp.armL = 150.f;
  g.windUp.foreL = 10.f;
  g.windUp.weapon = 0.f;
  g.windUp.lean = -6.f;
  g.strike = Ready();
  g.strike.armR = 95.f;
  g.strike.foreR = 0.f;
  g.strike.armL = 95.f;
  g.strike.foreL = 0.f;
  g.strike.weapon = 80.f;
  g.strike.lean = 10.f;
  g.follow = g.strike;
  g.follow.armL = 60.f;
  return g;
}

Gesture OverheadCastGesture() {
  Gesture g = CastGesture();
  g.windUp.armR = 178.f;
  g.windUp.armL = 175.f;
  g.windUp.weapon = -20.f;
  g.windUp.lean = -12.f;
  g.windUp.bob = 0.02f;
  g.strike.armR = 110.f;
  g.strike.weapon = 130.f;
  g.strike.lean = 22.f;
  g.strike.bob = -0.05f;
  return g;
}

Gesture SweepCastGesture() {
  Gesture g;
  g.windUp.armR = 35.f;
  g.windUp.foreR = 20.f;
  g.windUp.weapon = 160.f;
  g.windUp.lean = 8.f;
  g.windUp.bob = -0.02f;
  g.strike = Lunge(Ready());
  g.strike.armR = 125.f;
  g.strike.foreR = 0.f;
  g.strike.weapon = 60.f;
  g.strike.armL = 110.f;
  g.strike.lean = 12.f;
  g.follow = g.strike;
  g.follow.armR = 140.f;
  g.follow.weapon = 30.f;
  return g;
}

Gesture HealGesture() {
  Gesture g;
  g.windUp.armR = 60.f;
  g.windUp.armL = 60.f;
  g.windUp.foreR = 60.f;
  g.windUp.foreL = 60.f;
  g.windUp.weapon = 10.f;
  g.strike = Ready();
  g.strike.armR = 130.f;
  g.strike.foreR = 0.f;
  g.strike.armL = 130.f;
  g.strike.foreL = 0.f;
  g.strike.weapon = 20.f;
  g.strike.headTilt = 10.f;
  g.follow = g.strike;
  g.follow.armR = 110.f;
  g.follow.armL = 100.f;
  return g;
}

Gesture BiteGesture() {
  Gesture g;
  g.windUp = Crouched();
  g.windUp.bob = -0.22f;
  g.windUp.lean = 60.f;
  g.windUp.thighR = 55.f;
  g.windUp.shinR = 120.f;
  g.strike = Crouched();
  g.strike.hipX = 0.14f;
  g.strike.bob = -0.12f;
  g.strike.lean = 78.f;
  g.strike.armR = 60.f;
  g.strike.armL = 50.f;
  g.strike.headTilt = -20.f;
  g.follow = Crouched();
  g.follow.hipX = 0.08f;
  return g;
}

Gesture SmashGesture() {
  Gesture g;
  g.windUp.armR = 178.f;
  g.windUp.foreR = 0.f;
  g.windUp.armL = 175.f;
  g.windUp.foreL = 0.f;
  g.windUp.weapon = -15.f;
  g.windUp.lean = -10.f;
  g.strike = Lunge(Ready());
  g.strike.armR = 100.f;
  g.strike.armL = 100.f;
  g.strike.foreR = 0.f;
  g.strike.foreL = 0.f;
  g.strike.weapon = 155.f;
  g.strike.lean = 28.f;
  g.strike.bob = -0.03f;
  g.follow = g.strike;
  g.follow.armR = 80.f;
  g.follow.armL = 80.f;
  return g;
}

Gesture SideSwingGesture() {
  Gesture g;
  g.windUp.armR = 20.f;
  g.windUp.foreR = 20.f;
  g.windUp.weapon = 200.f;  // dragged low behind
  g.windUp.lean = -6.f;
  g.strike = Lunge(Ready());
  g.strike.armR = 100.f;
  g.strike.foreR = 0.f;
  g.strike.weapon = 90.f;
  g.strike.lean = 10.f;
  g.follow = g.strike;
  g.follow.armR = 135.f;
  g.follow.weapon = 40.f;
  return g;
}

Gesture SummonGesture() {
  Gesture g;
  g.windUp.armR = 120.f;
  g.windUp.foreR = 20.f;
  g.windUp.weapon = 20.f;
  g.strike.armR = 172.f;
  g.strike.foreR = 0.f;
  g.strike.weapon = 0.f;
  g.strike.lean = -4.f;
  g.strike.headTilt = -8.f;
  g.follow = g.strike;
  return g;
}

Gesture DigGesture() {
  Gesture g = SmashGesture();
  g.windUp.armL = 20.f;
  g.strike.armR = 60.f;
  g.strike.armL = 50.f;
  g.strike.weapon = 160.f;
  g.strike.lean = 32.f;
  return g;
}

Gesture GestureOf(Motion motion) {
  switch (motion) {
    case Motion::Swing:
      return SwingGesture();
    case Motion::Thrust:
    case Motion::DoubleStab:
      return ThrustGesture();
    case Motion::BowDraw:
      return BowGesture();
    case Motion::Throw:
      return ThrowGesture();
    case Motion::Cast:
      return CastGesture();
    case Motion::OverheadCast:
      return OverheadCastGesture();
    case Motion::SweepCast:
      return SweepCastGesture();
    case Motion::HealCast:
      return HealGesture();
    case Motion::Bite:
      return BiteGesture();
    case Motion::Smash:
      return SmashGesture();
    case Motion::SideSwing:
      return SideSwingGesture();
    case Motion::Summon:
      return SummonGesture();
    case Motion::Dig:
      return DigGesture();
  }
  return SwingGesture();
}

StickPose RestOf(const FigureStyle& style) { return style.plan == BodyPlan::Quadruped ? Crouched() : Ready(); }

// Wind-up, then a strike at every hit (pulling back a little in between), then recovery.
std::vector<Key> AttackKeys(Motion motion, float length, const std::vector<Hit>& hits, const FigureStyle& style) {
  const Gesture g = GestureOf(motion);
  const StickPose rest = RestOf(style);
  std::vector<Key> keys{{0.f, rest}};
  float previous = 0.f;
  for (const Hit& hit : hits) {
    const float at = std::clamp(hit.time / length, 0.05f, 0.95f);
    keys.push_back({previous + (at - previous) * 0.55f, g.windUp});
    keys.push_back({at, g.strike});
    previous = at;
  }
  if (hits.empty()) {  // a gesture without a hit strikes mid-clip
    keys.push_back({0.25f, g.windUp});
    keys.push_back({0.5f, g.strike});
    previous = 0.5f;
  }
  keys.push_back({previous + (1.f - previous) * 0.35f, g.follow});
  keys.push_back({1.f, rest});
  return keys;
}

}  // namespace

std::shared_ptr<engine::AnimationClip> UnitMotions::Idle(const std::string& name, const FigureStyle& style) {
  if (style.plan == BodyPlan::Building) return MakeClip(name, 1.f, true, {{0.f, Ready()}}, style);
  if (style.plan == BodyPlan::Quadruped) {
    StickPose panting = Crouched();
    panting.bob = -0.225f;
    panting.headTilt = -34.f;
    return MakeClip(name, 0.8f, true, {{0.f, Crouched()}, {0.5f, panting}, {1.f, Crouched()}}, style);
  }
  return MakeClip(name, 1.6f, true, {{0.f, Ready()}, {0.5f, Breath()}, {1.f, Ready()}}, style);
}

std::shared_ptr<engine::AnimationClip> UnitMotions::Run(const std::string& name, const FigureStyle& style) {
  if (style.plan == BodyPlan::Quadruped) {
    return MakeClip(name, 0.4f, true, {{0.f, Gallop(true)}, {0.5f, Gallop(false)}, {1.f, Gallop(true)}}, style);
  }
  return MakeClip(name, 0.6f, true,
                  {{0.f, Stride(false)},
                   {0.25f, Passing(false)},
                   {0.5f, Stride(true)},
                   {0.75f, Passing(true)},
                   {1.f, Stride(false)}},
                  style);
}

std::shared_ptr<engine::AnimationClip> UnitMotions::Death(const std::string& name, const FigureStyle& style) {
  switch (style.plan) {
    case BodyPlan::Building:
      return MakeClip(name, 1.2f, false, {{0.f, Ready()}, {1.f, Collapsed()}}, style);
    case BodyPlan::Quadruped:
      return MakeClip(name, 0.7f, false, {{0.f, Crouched()}, {0.4f, Gallop(false)}, {1.f, OnItsSide()}}, style);
    case BodyPlan::Humanoid:
      break;
  }
  return MakeClip(name, 1.f, false, {{0.f, Ready()}, {0.2f, Staggered()}, {0.6f, Falling()}, {1.f, Lying()}}, style);
}

std::shared_ptr<engine::AnimationClip> UnitMotions::Attack(const std::string& name, Motion motion, float length,
                                                           const std::vector<Hit>& hits, const FigureStyle& style) {
  auto clip = MakeClip(name, length, false, AttackKeys(motion, length, hits, style), style);
  for (const Hit& hit : hits) clip->AddEvent(kHitEvent, hit.time, hit.power);
  return clip;
}

std::shared_ptr<engine::AnimationClip> UnitMotions::Cast(const std::string& name, const FigureStyle& style) {
  const Gesture g = OverheadCastGesture();
  StickPose hold = g.windUp;
  hold.bob = 0.04f;
  return MakeClip(name, 1.2f, false, {{0.f, Ready()}, {0.3f, g.windUp}, {0.7f, hold}, {1.f, Ready()}}, style);
}

}  // namespace game
