#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace game {

// The attack gestures of the roster, each with its own wind-up, strike and recovery.
enum class Motion {
  Swing,         // a blade brought down from over the shoulder
  Thrust,        // a straight stab
  DoubleStab,    // two quick stabs
  BowDraw,       // draw and loose an arrow
  Throw,         // a javelin thrown overarm
  Cast,          // a staff pushed forward
  OverheadCast,  // a staff raised high and slammed forward
  SweepCast,     // a low-to-high sweep that sends a wave
  HealCast,      // hands raised towards the ally
  Bite,          // a lunge on all fours
  Smash,         // a two-handed overhead blow
  SideSwing,     // a wide horizontal swing
  Summon,        // the king's raised sword (no hit)
  Dig,           // a pickaxe blow into the ground
};

// How a kind stands: upright, on all fours, or a building that never moves a limb.
enum class BodyPlan { Humanoid, Quadruped, Building };

// The small differences that tell the two sides' figures apart at a glance.
struct FigureStyle {
  BodyPlan plan = BodyPlan::Humanoid;
  float leanBias = 0.f;     // degrees added to the torso's lean
  float stanceWidth = 0.f;  // degrees the legs spread further apart
};

// One hit of an attack clip: when it lands (seconds from the clip's start) and
// its strength; 0 is an event without a value, a full hit.
struct Hit {
  float time = 0.f;
  float power = 0.f;
};

// Clips for one figure; names are "<key>_<state>", as the content check looks them up.
class UnitMotions {
 public:
  static constexpr const char* kHitEvent = "AttackActionEvent";

  static std::shared_ptr<engine::AnimationClip> Idle(const std::string& name, const FigureStyle& style);
  static std::shared_ptr<engine::AnimationClip> Run(const std::string& name, const FigureStyle& style);
  static std::shared_ptr<engine::AnimationClip> Death(const std::string& name, const FigureStyle& style);
  // An attack of `length` seconds; its strike pose sits at the first hit.
  static std::shared_ptr<engine::AnimationClip> Attack(const std::string& name, Motion motion, float length,
                                                       const std::vector<Hit>& hits, const FigureStyle& style);
  // A spell gesture without a hit.
  static std::shared_ptr<engine::AnimationClip> Cast(const std::string& name, const FigureStyle& style);
};

}  // namespace game
