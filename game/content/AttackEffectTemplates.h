#pragma once
#include <string_view>

namespace game {

// Resource paths of the projectiles and effects that attacks spawn. A kind's
// parts adder hands them to its attack, e.g.
//   attack.arrowTemplate = engine::Resources::LoadTemplate(ArrowTemplatePath);
inline constexpr std::string_view ArrowTemplatePath = "Effects/Arrow";
inline constexpr std::string_view ShellTemplatePath = "Effects/Shell";
inline constexpr std::string_view ShellExplosionTemplatePath = "Effects/Shell Explosion";
inline constexpr std::string_view FireballTemplatePath = "Effects/Fireball";
inline constexpr std::string_view BlastTemplatePath = "Effects/Blast";
inline constexpr std::string_view HealTemplatePath = "Effects/Heal";

// Arrow (its picture is the first child, turned along the arc), homing shell
// (a trail and a burst on impact), shell explosion, fireball (a trail), blast
// and heal sparkle. Plain objects: the game logic never needs their art.
void RegisterAttackEffectTemplates();

}  // namespace game
