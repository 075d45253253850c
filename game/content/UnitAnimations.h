#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/content/UnitMotions.h"

namespace game {

// The authored animations of the roster: per kind a controller with the
// states Idle, Run, Death, its attacks (Attack1..AttackN) and Cast where it
// casts, the float parameters the unit animators set, and an override
// controller per side ("<key>_white_AOC", "<key>_black_AOC") whose clips carry
// that side's stance. Attack clips fit in the kind's attack interval and carry
// the hit event "AttackActionEvent" at the moment the blow lands.
class UnitAnimations {
 public:
  struct AttackClip {
    const char* state;  // "Attack1"...
    Motion motion;
    float length;  // seconds
    std::vector<Hit> hits;
  };
  struct KindAnimations {
    const char* key;
    BodyPlan plan;
    std::vector<AttackClip> attacks;
    bool casts = false;
  };

  // The float parameters every unit controller defines.
  static const std::vector<std::string>& ParameterNames();
  static const std::vector<KindAnimations>& Kinds();
  static const KindAnimations* Find(std::string_view key);
  // The attack states a kind's UnitAnimator picks from ("attacks"); empty for an unknown kind.
  static std::vector<std::string> AttackStates(std::string_view key);

  static std::string ControllerPath(std::string_view key) { return std::string(key) + "_AC"; }
  static std::string WhitePath(std::string_view key) { return std::string(key) + "_white_AOC"; }
  static std::string BlackPath(std::string_view key) { return std::string(key) + "_black_AOC"; }
};

// Builds every kind's controllers and registers them with the animation
// layer's registry under the paths above. Safe to call more than once.
void RegisterUnitAnimations();

}  // namespace game
