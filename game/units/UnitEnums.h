/*
 * Shared vocabulary of the unit code: targeting, attack and movement kinds, and the exact strings
 * used as animation state names.
 */
#pragma once

namespace game {

enum class TargetType { Enemies = 0, Allies = 1 };
enum class AttackRangeType { Ranged = 0, Melee = 1 };
enum class MoveType { Walking = 0, Flying = 1 };

// Animation state names that units play.
struct UnitAnims {
  static constexpr const char* Idle = "Idle";
  static constexpr const char* Run = "Run";
  static constexpr const char* Death = "Death";
  // UnitAnimator also compares requests with this text to decide when to draw an attack.
  static constexpr const char* Attack1 = "Attack1";
  static constexpr const char* Attack2 = "Attack2";
  static constexpr const char* Attack3 = "Attack3";
  static constexpr const char* Attack4 = "Attack4";
  static constexpr const char* Attack5 = "Attack5";
  static constexpr const char* Cast = "Cast";
};

}  // namespace game
