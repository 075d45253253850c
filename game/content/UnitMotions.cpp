/*
 * Builds the stick figures' animation clips from a table of named poses. A clip is listed as
 * normalized times with pose ids; PoseOf resolves each id through its chain of base poses, and
 * MakeClip bends the result to the figure's style and writes it as a key. Attacks derive their key
 * times from the list of hits and also carry an event for each hit. Every call returns a new clip,
 * while the pose table is built on first use and shared from then on.
 */
#include "game/content/UnitMotions.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/anim/HumanoidSkeleton.h"
#include "game/content/StickPose.h"

namespace game {
namespace {

struct Key {
  float time;  // normalized
  StickPose pose;
};

// Works on a copy and adds to the pose instead of replacing it, so the style shifts each key of a
// clip by the same amount. With a stance width of 5, the lunge's thighs of -22 and 28 become -27
// and 33.
StickPose Styled(StickPose pose, const FigureStyle& style) {
  pose.lean += style.leanBias;
  pose.thighL -= style.stanceWidth;
  pose.thighR += style.stanceWidth;
  return pose;
}

// Every pose the figures take. Each row starts from another pose (or the
// standing figure StickPose{}) and sets the joints it moves; PoseOf reads them.
enum class PoseId {
  Ready,
  Breath,
  Panting,
  StrideRightFront,
  StrideLeftFront,
  PassingRightBack,
  PassingLeftBack,
  Lunge,  // the legs of a step into a strike
  Staggered,
  Falling,
  Lying,
  Crouched,  // on all fours: torso level, arms as forelegs, the weapon as jaws
  GallopGathered,
  GallopStretched,
  OnItsSide,
  Collapsed,  // a building falling in
  SwingWindUp,
  SwingStrike,
  SwingFollow,
  ThrustWindUp,
  ThrustStrike,
  ThrustFollow,
  BowWindUp,  // the bow arm level, the far hand drawing the string to the chin
  BowStrike,  // the string hand flies back on the loose
  BowFollow,
  ThrowWindUp,
  ThrowStrike,
  ThrowFollow,
  CastWindUp,
  CastStrike,
  CastFollow,
  OverheadCastWindUp,
  OverheadCastStrike,
  CastHold,
  SweepCastWindUp,
  SweepCastStrike,
  SweepCastFollow,
  HealWindUp,
  HealStrike,
  HealFollow,
  BiteWindUp,
  BiteStrike,
  BiteFollow,
  SmashWindUp,
  SmashStrike,
  SmashFollow,
  SideSwingWindUp,  // the weapon dragged low behind
  SideSwingStrike,
  SideSwingFollow,
  SummonWindUp,
  SummonStrike,
  DigWindUp,
  DigStrike,
};

// Names the StickPose fields that a table row can set. A new entry needs its own case in JointOf,
// otherwise its value would land on bob.
enum class Joint {
  Bob,
  HipX,
  Lean,
  HeadTilt,
  ThighL,
  ShinL,
  ThighR,
  ShinR,
  ArmL,
  ForeL,
  ArmR,
  ForeR,
  Weapon,
  WeaponLength
};

// The value replaces the base pose's value and is not an offset: a lean of 4 means the pose leans
// 4, whatever its base does.
struct JointValue {
  Joint joint;
  float value;
};

struct PoseRow {
  PoseId id;
  // PoseOf follows this link recursively, so bases must not form a loop. Row order is free, since
  // rows are found by id.
  std::optional<PoseId> base;  // none: the standing figure
  std::vector<JointValue> joints;
};

using J = Joint;
using P = PoseId;

// Built once, on the first call. A row lists just the joints that differ from its base, so a
// change to a base reaches each pose built on it unless that pose sets the joint itself. New leg
// angles in Lunge, for example, also move the legs of the swing, thrust, throw, smash and dig
// strikes.
const std::vector<PoseRow>& PoseTable() {
  static const std::vector<PoseRow> rows{
      {P::Ready, {}, {}},
      {P::Breath, P::Ready, {{J::Bob, -0.012f}, {J::Lean, 4.f}, {J::ArmR, 23.f}, {J::ArmL, -8.f}}},
      {P::Panting, P::Crouched, {{J::Bob, -0.225f}, {J::HeadTilt, -34.f}}},
      {P::StrideRightFront,
       P::Ready,
       {{J::Lean, 12.f},
        {J::ThighR, 32.f},
        {J::ShinR, 8.f},
        {J::ThighL, -30.f},
        {J::ShinL, 55.f},
        {J::ArmR, -30.f},
        {J::ForeR, 60.f},
        {J::ArmL, 40.f},
        {J::ForeL, 60.f},
        {J::Weapon, 20.f}}},
      {P::StrideLeftFront,
       P::Ready,
       {{J::Lean, 12.f},
        {J::ThighR, -30.f},
        {J::ShinR, 55.f},
        {J::ThighL, 32.f},
        {J::ShinL, 8.f},
        {J::ArmR, 40.f},
        {J::ForeR, 60.f},
        {J::ArmL, -30.f},
        {J::ForeL, 60.f},
        {J::Weapon, 60.f}}},
      {P::PassingRightBack,
       P::Ready,
       {{J::Lean, 12.f},
        {J::Bob, 0.03f},
        {J::ThighR, -2.f},
        {J::ShinR, 20.f},
        {J::ThighL, 12.f},
        {J::ShinL, 85.f},
        {J::ArmR, 5.f},
        {J::ForeR, 60.f},
        {J::ArmL, 5.f},
        {J::ForeL, 60.f},
        {J::Weapon, 40.f}}},
      {P::PassingLeftBack,
       P::Ready,
       {{J::Lean, 12.f},
        {J::Bob, 0.03f},
        {J::ThighR, 12.f},
        {J::ShinR, 85.f},
        {J::ThighL, -2.f},
        {J::ShinL, 20.f},
        {J::ArmR, 5.f},
        {J::ForeR, 60.f},
        {J::ArmL, 5.f},
        {J::ForeL, 60.f},
        {J::Weapon, 40.f}}},
      {P::Lunge,
       P::Ready,
       {{J::ThighR, 28.f}, {J::ShinR, 36.f}, {J::ThighL, -22.f}, {J::ShinL, 10.f}, {J::Bob, -0.02f}}},
      {P::Staggered,
       P::Ready,
       {{J::Lean, -18.f}, {J::ArmR, 140.f}, {J::ArmL, 150.f}, {J::ThighR, 15.f}, {J::Weapon, -40.f}}},
      {P::Falling,
       P::Ready,
       {{J::Lean, -60.f},
        {J::Bob, -0.2f},
        {J::ThighR, 60.f},
        {J::ShinR, 20.f},
        {J::ThighL, 60.f},
        {J::ShinL, 10.f},
        {J::ArmR, -120.f},
        {J::ArmL, -140.f},
        {J::Weapon, -80.f}}},
      {P::Lying,
       P::Ready,
       {{J::Lean, -88.f},
        {J::Bob, -0.42f},
        {J::HeadTilt, -4.f},
        {J::ThighR, 86.f},
        {J::ShinR, 4.f},
        {J::ThighL, 80.f},
        {J::ShinL, 10.f},
        {J::ArmR, -95.f},
        {J::ForeR, 0.f},
        {J::ArmL, -80.f},
        {J::ForeL, 0.f},
        {J::Weapon, -95.f}}},
      {P::Crouched,
       P::Ready,
       {{J::Bob, -0.22f},
        {J::Lean, 76.f},
        {J::HeadTilt, -40.f},
        {J::ThighR, 50.f},
        {J::ShinR, 110.f},
        {J::ThighL, 40.f},
        {J::ShinL, 107.f},
        {J::ArmR, 5.f},
        {J::ForeR, 0.f},
        {J::ArmL, -5.f},
        {J::ForeL, 0.f},
        {J::Weapon, 110.f},
        {J::WeaponLength, 0.12f}}},
      {P::GallopGathered,
       P::Crouched,
       {{J::Bob, -0.24f},
        {J::ArmR, -25.f},
        {J::ArmL, -15.f},
        {J::ThighR, 65.f},
        {J::ShinR, 120.f},
        {J::ThighL, 55.f},
        {J::ShinL, 115.f}}},
      {P::GallopStretched,
       P::Crouched,
       {{J::Bob, -0.17f},
        {J::ArmR, 35.f},
        {J::ArmL, 25.f},
        {J::ThighR, -25.f},
        {J::ShinR, 40.f},
        {J::ThighL, -35.f},
        {J::ShinL, 35.f}}},
      {P::OnItsSide,
       P::Crouched,
       {{J::Bob, -0.4f},
        {J::Lean, 95.f},
        {J::HeadTilt, -5.f},
        {J::ThighR, 80.f},
        {J::ShinR, 10.f},
        {J::ThighL, 78.f},
        {J::ShinL, 0.f},
        {J::ArmR, 80.f},
        {J::ArmL, 70.f}}},
      {P::Collapsed,
       P::Ready,
       {{J::Bob, -0.45f}, {J::Lean, 60.f}, {J::ThighR, 80.f}, {J::ThighL, -80.f}, {J::ArmR, 90.f}, {J::ArmL, -90.f}}},
      {P::SwingWindUp, P::Ready, {{J::ArmR, 165.f}, {J::ForeR, 15.f}, {J::Weapon, -35.f}, {J::Lean, -4.f}}},
      {P::SwingStrike, P::Lunge, {{J::ArmR, 75.f}, {J::ForeR, 10.f}, {J::Weapon, 115.f}, {J::Lean, 14.f}}},
      {P::SwingFollow, P::SwingStrike, {{J::ArmR, 35.f}, {J::Weapon, 150.f}}},
      {P::ThrustWindUp, P::Ready, {{J::ArmR, 40.f}, {J::ForeR, 110.f}, {J::Weapon, 90.f}, {J::Lean, -2.f}}},
      {P::ThrustStrike, P::Lunge, {{J::ArmR, 88.f}, {J::ForeR, 0.f}, {J::Weapon, 90.f}, {J::Lean, 16.f}}},
      {P::ThrustFollow, P::ThrustStrike, {{J::ArmR, 70.f}, {J::ForeR, 30.f}}},
      {P::BowWindUp, P::Ready, {{J::ArmR, 90.f}, {J::ForeR, 0.f}, {J::Weapon, 0.f}, {J::ArmL, 85.f}, {J::ForeL, 95.f}}},
      {P::BowStrike, P::BowWindUp, {{J::ArmL, 45.f}, {J::ForeL, 150.f}, {J::Lean, 0.f}}},
      {P::BowFollow, P::BowStrike, {{J::ArmR, 70.f}, {J::ArmL, 10.f}, {J::ForeL, 40.f}}},
      {P::ThrowWindUp,
       P::Ready,
       {{J::ArmR, 150.f},
        {J::ForeR, 45.f},
        {J::Weapon, 70.f},
        {J::Lean, -10.f},
        {J::ArmL, 80.f},
        {J::ThighL, -20.f},
        {J::ShinL, 25.f}}},
      {P::ThrowStrike, P::Lunge, {{J::ArmR, 95.f}, {J::ForeR, 0.f}, {J::Weapon, 95.f}, {J::Lean, 20.f}}},
      {P::ThrowFollow, P::ThrowStrike, {{J::ArmR, 30.f}, {J::Weapon, 130.f}}},
      {P::CastWindUp,
       P::Ready,
       {{J::ArmR, 150.f}, {J::ForeR, 10.f}, {J::ArmL, 150.f}, {J::ForeL, 10.f}, {J::Weapon, 0.f}, {J::Lean, -6.f}}},
      {P::CastStrike,
       P::Ready,
       {{J::ArmR, 95.f}, {J::ForeR, 0.f}, {J::ArmL, 95.f}, {J::ForeL, 0.f}, {J::Weapon, 80.f}, {J::Lean, 10.f}}},
      {P::CastFollow, P::CastStrike, {{J::ArmL, 60.f}}},
      {P::OverheadCastWindUp,
       P::CastWindUp,
       {{J::ArmR, 178.f}, {J::ArmL, 175.f}, {J::Weapon, -20.f}, {J::Lean, -12.f}, {J::Bob, 0.02f}}},
      {P::OverheadCastStrike, P::CastStrike, {{J::ArmR, 110.f}, {J::Weapon, 130.f}, {J::Lean, 22.f}, {J::Bob, -0.05f}}},
      {P::CastHold, P::OverheadCastWindUp, {{J::Bob, 0.04f}}},
      {P::SweepCastWindUp,
       P::Ready,
       {{J::ArmR, 35.f}, {J::ForeR, 20.f}, {J::Weapon, 160.f}, {J::Lean, 8.f}, {J::Bob, -0.02f}}},
      {P::SweepCastStrike,
       P::Lunge,
       {{J::ArmR, 125.f}, {J::ForeR, 0.f}, {J::Weapon, 60.f}, {J::ArmL, 110.f}, {J::Lean, 12.f}}},
      {P::SweepCastFollow, P::SweepCastStrike, {{J::ArmR, 140.f}, {J::Weapon, 30.f}}},
      {P::HealWindUp,
       P::Ready,
       {{J::ArmR, 60.f}, {J::ArmL, 60.f}, {J::ForeR, 60.f}, {J::ForeL, 60.f}, {J::Weapon, 10.f}}},
      {P::HealStrike,
       P::Ready,
       {{J::ArmR, 130.f}, {J::ForeR, 0.f}, {J::ArmL, 130.f}, {J::ForeL, 0.f}, {J::Weapon, 20.f}, {J::HeadTilt, 10.f}}},
      {P::HealFollow, P::HealStrike, {{J::ArmR, 110.f}, {J::ArmL, 100.f}}},
      {P::BiteWindUp, P::Crouched, {{J::Bob, -0.22f}, {J::Lean, 60.f}, {J::ThighR, 55.f}, {J::ShinR, 120.f}}},
      {P::BiteStrike,
       P::Crouched,
       {{J::HipX, 0.14f}, {J::Bob, -0.12f}, {J::Lean, 78.f}, {J::ArmR, 60.f}, {J::ArmL, 50.f}, {J::HeadTilt, -20.f}}},
      {P::BiteFollow, P::Crouched, {{J::HipX, 0.08f}}},
      {P::SmashWindUp,
       P::Ready,
       {{J::ArmR, 178.f}, {J::ForeR, 0.f}, {J::ArmL, 175.f}, {J::ForeL, 0.f}, {J::Weapon, -15.f}, {J::Lean, -10.f}}},
      {P::SmashStrike,
       P::Lunge,
       {{J::ArmR, 100.f},
        {J::ArmL, 100.f},
        {J::ForeR, 0.f},
        {J::ForeL, 0.f},
        {J::Weapon, 155.f},
        {J::Lean, 28.f},
        {J::Bob, -0.03f}}},
      {P::SmashFollow, P::SmashStrike, {{J::ArmR, 80.f}, {J::ArmL, 80.f}}},
      {P::SideSwingWindUp, P::Ready, {{J::ArmR, 20.f}, {J::ForeR, 20.f}, {J::Weapon, 200.f}, {J::Lean, -6.f}}},
      {P::SideSwingStrike, P::Lunge, {{J::ArmR, 100.f}, {J::ForeR, 0.f}, {J::Weapon, 90.f}, {J::Lean, 10.f}}},
      {P::SideSwingFollow, P::SideSwingStrike, {{J::ArmR, 135.f}, {J::Weapon, 40.f}}},
      {P::SummonWindUp, P::Ready, {{J::ArmR, 120.f}, {J::ForeR, 20.f}, {J::Weapon, 20.f}}},
      {P::SummonStrike,
       P::Ready,
       {{J::ArmR, 172.f}, {J::ForeR, 0.f}, {J::Weapon, 0.f}, {J::Lean, -4.f}, {J::HeadTilt, -8.f}}},
      {P::DigWindUp, P::SmashWindUp, {{J::ArmL, 20.f}}},
      {P::DigStrike, P::SmashStrike, {{J::ArmR, 60.f}, {J::ArmL, 50.f}, {J::Weapon, 160.f}, {J::Lean, 32.f}}},
  };
  return rows;
}

// Returns a reference into the given pose, so that PoseOf can write a joint through it.
float& JointOf(StickPose& pose, Joint joint) {
  switch (joint) {
    case Joint::Bob:
      return pose.bob;
    case Joint::HipX:
      return pose.hipX;
    case Joint::Lean:
      return pose.lean;
    case Joint::HeadTilt:
      return pose.headTilt;
    case Joint::ThighL:
      return pose.thighL;
    case Joint::ShinL:
      return pose.shinL;
    case Joint::ThighR:
      return pose.thighR;
    case Joint::ShinR:
      return pose.shinR;
    case Joint::ArmL:
      return pose.armL;
    case Joint::ForeL:
      return pose.foreL;
    case Joint::ArmR:
      return pose.armR;
    case Joint::ForeR:
      return pose.foreR;
    case Joint::Weapon:
      return pose.weapon;
    case Joint::WeaponLength:
      return pose.weaponLength;
  }
  // The named joints have all returned by now; this keeps a value outside the enum from running
  // off the function's end.
  return pose.bob;
}

// The one reader of the table: the base pose, then the row's joints.
StickPose PoseOf(PoseId id) {
  const std::vector<PoseRow>& rows = PoseTable();
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const PoseRow& r) { return r.id == id; });
  // A debug build stops here when a pose has no row. With NDEBUG defined the assert disappears,
  // and the next line falls back to the standing figure.
  assert(row != rows.end() && "every pose has a row");
  if (row == rows.end()) return StickPose{};
  // DigStrike, for example, resolves through SmashStrike, Lunge and Ready to StickPose{}. It ends
  // with its own ArmR of 60 in place of SmashStrike's 100, keeps SmashStrike's ForeR of 0, and
  // takes ThighR 28 from Lunge.
  StickPose pose = row->base ? PoseOf(*row->base) : StickPose{};
  // The row's joints go on last, because they have to win over the base. If a row names a joint
  // twice, the later value stays.
  for (const JointValue& j : row->joints) JointOf(pose, j.joint) = j.value;
  return pose;
}

// The style is added here, once per key, so poses must arrive unstyled or the bias would count
// twice. Key times are fractions of the clip, whatever its length.
std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                                const std::vector<Key>& keys, const FigureStyle& style) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  for (const Key& key : keys) Styled(key.pose, style).KeyInto(*clip, key.time);
  return clip;
}

struct PoseKey {
  float time;  // normalized
  PoseId pose;
};

// Resolves the ids and passes the poses to the overload above. Braced lists of times and pose ids
// select this version, since a PoseId does not convert to a StickPose.
std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                                const std::vector<PoseKey>& keys, const FigureStyle& style) {
  std::vector<Key> posed;
  for (const PoseKey& key : keys) posed.push_back({key.time, PoseOf(key.pose)});
  return MakeClip(name, length, loop, posed, style);
}

// An attack gesture: wind-up, strike (at the hit), follow-through.
struct Gesture {
  PoseId windUp;
  PoseId strike;
  PoseId follow;
};

// Several motions share poses. DoubleStab uses the thrust's three, and how often it stabs depends
// on the hits given to AttackKeys; OverheadCast borrows the cast's follow-through, and Dig borrows
// the smash's.
Gesture GestureOf(Motion motion) {
  switch (motion) {
    case Motion::Swing:
      return {P::SwingWindUp, P::SwingStrike, P::SwingFollow};
    case Motion::Thrust:
    case Motion::DoubleStab:
      return {P::ThrustWindUp, P::ThrustStrike, P::ThrustFollow};
    case Motion::BowDraw:
      return {P::BowWindUp, P::BowStrike, P::BowFollow};
    case Motion::Throw:
      return {P::ThrowWindUp, P::ThrowStrike, P::ThrowFollow};
    case Motion::Cast:
      return {P::CastWindUp, P::CastStrike, P::CastFollow};
    case Motion::OverheadCast:
      return {P::OverheadCastWindUp, P::OverheadCastStrike, P::CastFollow};
    case Motion::SweepCast:
      return {P::SweepCastWindUp, P::SweepCastStrike, P::SweepCastFollow};
    case Motion::HealCast:
      return {P::HealWindUp, P::HealStrike, P::HealFollow};
    case Motion::Bite:
      return {P::BiteWindUp, P::BiteStrike, P::BiteFollow};
    case Motion::Smash:
      return {P::SmashWindUp, P::SmashStrike, P::SmashFollow};
    case Motion::SideSwing:
      return {P::SideSwingWindUp, P::SideSwingStrike, P::SideSwingFollow};
    case Motion::Summon:
      // The strike doubles as the follow-through, so the raised arm is held: after a strike at 0.5
      // it stays up until 0.675, then returns to rest.
      return {P::SummonWindUp, P::SummonStrike, P::SummonStrike};
    case Motion::Dig:
      return {P::DigWindUp, P::DigStrike, P::SmashFollow};
  }
  // A motion without a case above is played as a swing.
  return {P::SwingWindUp, P::SwingStrike, P::SwingFollow};
}

// This is the pose in which Idle begins for each body plan. Buildings share Ready with humanoids.
PoseId RestOf(const FigureStyle& style) { return style.plan == BodyPlan::Quadruped ? P::Crouched : P::Ready; }

// Wind-up, then a strike at every hit (pulling back a little in between), then recovery.
std::vector<Key> AttackKeys(Motion motion, float length, const std::vector<Hit>& hits, const FigureStyle& style) {
  const Gesture g = GestureOf(motion);
  const StickPose rest = PoseOf(RestOf(style));
  const StickPose windUp = PoseOf(g.windUp), strike = PoseOf(g.strike);
  // The clip opens and closes at rest, so an attack can follow or lead into Idle's first pose
  // without a jump.
  std::vector<Key> keys{{0.f, rest}};
  float previous = 0.f;
  for (const Hit& hit : hits) {
    // Turns the hit's time into a fraction of the clip and keeps it off both ends, so a strike
    // cannot share a time with the rest keys at 0 and 1. The length must be above zero, and hits
    // must come in ascending order for the keys to run forward.
    const float at = std::clamp(hit.time / length, 0.05f, 0.95f);
    // The wind-up sits 55% of the way from the previous strike to this one. Hits at 0.4 and 0.8 of
    // the clip give wind-ups at 0.22 and 0.62, so the second one pulls back between the strikes.
    keys.push_back({previous + (at - previous) * 0.55f, windUp});
    keys.push_back({at, strike});
    previous = at;
  }
  if (hits.empty()) {  // a gesture without a hit strikes mid-clip
    keys.push_back({0.25f, windUp});
    keys.push_back({0.5f, strike});
    // Has to match the strike's time above, as the follow-through is measured from it: 0.5 + 0.5 *
    // 0.35 = 0.675.
    previous = 0.5f;
  }
  // Takes 35% of the time left after the last strike. A strike at 0.8 is followed at 0.87, and
  // even one at the upper limit of 0.95 at 0.9675, still ahead of the closing key.
  keys.push_back({previous + (1.f - previous) * 0.35f, PoseOf(g.follow)});
  keys.push_back({1.f, rest});
  return keys;
}

}  // namespace

// Each loop ends on the pose it began with, so the wrap does not show. A building gets a single
// key and stands still.
std::shared_ptr<engine::AnimationClip> UnitMotions::Idle(const std::string& name, const FigureStyle& style) {
  if (style.plan == BodyPlan::Building) return MakeClip(name, 1.f, true, {{0.f, P::Ready}}, style);
  if (style.plan == BodyPlan::Quadruped) {
    return MakeClip(name, 0.8f, true, {{0.f, P::Crouched}, {0.5f, P::Panting}, {1.f, P::Crouched}}, style);
  }
  return MakeClip(name, 1.6f, true, {{0.f, P::Ready}, {0.5f, P::Breath}, {1.f, P::Ready}}, style);
}

// Only the quadruped has a gait of its own; the other plans get the two-legged stride.
std::shared_ptr<engine::AnimationClip> UnitMotions::Run(const std::string& name, const FigureStyle& style) {
  if (style.plan == BodyPlan::Quadruped) {
    return MakeClip(name, 0.4f, true, {{0.f, P::GallopGathered}, {0.5f, P::GallopStretched}, {1.f, P::GallopGathered}},
                    style);
  }
  // Half a cycle apart, the legs swap roles: the right thigh is forward at 0 and the left at 0.5,
  // with a passing pose between them to bend the leg that swings through. The key at 1 repeats the
  // first to close the loop.
  return MakeClip(name, 0.6f, true,
                  {{0.f, P::StrideRightFront},
                   {0.25f, P::PassingRightBack},
                   {0.5f, P::StrideLeftFront},
                   {0.75f, P::PassingLeftBack},
                   {1.f, P::StrideRightFront}},
                  style);
}

// These clips do not loop, and each plan ends on a fallen pose of its own: Collapsed, OnItsSide or
// Lying.
std::shared_ptr<engine::AnimationClip> UnitMotions::Death(const std::string& name, const FigureStyle& style) {
  switch (style.plan) {
    case BodyPlan::Building:
      return MakeClip(name, 1.2f, false, {{0.f, P::Ready}, {1.f, P::Collapsed}}, style);
    case BodyPlan::Quadruped:
      return MakeClip(name, 0.7f, false, {{0.f, P::Crouched}, {0.4f, P::GallopStretched}, {1.f, P::OnItsSide}}, style);
    // Leaves the switch for the return below. Without a default case, a compiler can warn when a
    // new body plan is not handled.
    case BodyPlan::Humanoid:
      break;
  }
  return MakeClip(name, 1.f, false, {{0.f, P::Ready}, {0.2f, P::Staggered}, {0.6f, P::Falling}, {1.f, P::Lying}},
                  style);
}

// Poses and events come from the same hits. A hit at 0.3 in a clip of length 0.6 puts the strike
// pose at the fraction 0.5 and its event at 0.3, the same moment. Within the first or last 5% of
// the clip the pose is moved inward, while the event keeps the hit's own time.
std::shared_ptr<engine::AnimationClip> UnitMotions::Attack(const std::string& name, Motion motion, float length,
                                                           const std::vector<Hit>& hits, const FigureStyle& style) {
  auto clip = MakeClip(name, length, false, AttackKeys(motion, length, hits, style), style);
  // An empty list still gives the full gesture, but with no hit event on the clip.
  for (const Hit& hit : hits) clip->AddEvent(kHitEvent, hit.time, hit.power);
  return clip;
}

// A gesture without hit events that starts and ends in Ready for every body plan. CastHold differs
// from the wind-up only in bob, 0.04 against 0.02, so the arms stay overhead from 0.3 to 0.7,
// which is 0.48 of the 1.2 length.
std::shared_ptr<engine::AnimationClip> UnitMotions::Cast(const std::string& name, const FigureStyle& style) {
  return MakeClip(name, 1.2f, false,
                  {{0.f, P::Ready}, {0.3f, P::OverheadCastWindUp}, {0.7f, P::CastHold}, {1.f, P::Ready}}, style);
}

}  // namespace game
