#pragma once
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class ParticleEffect;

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
// and heal sparkle, each with its picture (EffectArt). The game logic never
// needs their art: without a template the attacks spawn bare objects.
void RegisterAttackEffectTemplates();

// The fire wave's emitter for a FlameWeaver-like kind, under `parent`: hand it
// to FirewaveAreaRangeAttack::firewaveFX; its picture plays once per burst.
ParticleEffect& AddFirewaveEmitter(engine::Transform& parent);

}  // namespace game
