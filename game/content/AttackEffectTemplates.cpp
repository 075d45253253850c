/*
 * Registers a build function under a resource path for each attack effect, so that the path can
 * later be loaded as a template whose objects are put together in code. Each builder names the
 * root it is given and adds its picture through one shared helper, which pairs a sprite renderer
 * with an EffectSpritePlayer. The shell also refers to another of these templates, its explosion,
 * by path. The fire wave has no template: its emitter is created directly under a transform the
 * caller supplies.
 */
#include "game/content/AttackEffectTemplates.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/EffectArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/EffectLooks.h"
#include "game/units/EffectSpritePlayer.h"
#include "game/units/ExplodingMissle.h"
#include "game/units/ParticleEffect.h"

namespace game {
namespace {

// Used for both the explosion's picture and the shell's destroyDelay, so the two stay equal when
// it changes.
constexpr float kExplosionLifetime = 1.f;
constexpr int kEffectSortingOrder = 1;  // over the units

void Register(std::string_view path, std::function<void(engine::GameObject&)> build) {
  engine::Resources::RegisterTemplate(std::string(path), std::move(build));
}

// Returns the player so that a caller can still set flags such as turnAlongForward or playOnEmit
// on it.
EffectSpritePlayer& AddPicture(engine::GameObject& object, engine::EffectShape shape, float duration, bool loop) {
  object.AddComponent<engine::SpriteRenderer>().sortingOrder = kEffectSortingOrder;
  return object.AddComponent<EffectSpritePlayer>(shape, duration, loop);
}

void BuildArrow(engine::GameObject& root) {
  root.SetName("Arrow");
  // The flight turns the first child along the arc.
  engine::GameObject& picture = engine::GameObject::Create("Arrow Picture", &root.GetTransform());
  AddPicture(picture, engine::EffectShape::Arrow, 1.f, true).turnAlongForward = true;
}

void BuildShell(engine::GameObject& root) {
  root.SetName("Shell");
  root.AddComponent<ParticleEffect>();
  auto& missile = root.AddComponent<ExplodingMissle>();
  // The shell is registered before its explosion, so this lookup relies on the builder running
  // only after registration has finished.
  missile.explosionTemplate = engine::Resources::LoadTemplate(ShellExplosionTemplatePath);
  missile.destroyDelay = kExplosionLifetime;
  AddPicture(root, engine::EffectShape::Shell, 0.4f, true);
}

void BuildShellExplosion(engine::GameObject& root) {
  root.SetName("Shell Explosion");
  // The same ring and the same one second as the blast, at 0.6 of the scale.
  root.GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
  AddPicture(root, engine::EffectShape::BlastRing, kExplosionLifetime, false);
}

void BuildFireball(engine::GameObject& root) {
  root.SetName("Fireball");
  root.AddComponent<ParticleEffect>();
  AddPicture(root, engine::EffectShape::Fireball, 0.4f, true).turnAlongForward = true;
}

void BuildBlast(engine::GameObject& root) {
  root.SetName("Blast");
  AddPicture(root, engine::EffectShape::BlastRing, 1.f, false);
}

void BuildHeal(engine::GameObject& root) {
  root.SetName("Heal");
  AddPicture(root, engine::EffectShape::HealSparkle, 0.8f, true);
}

}  // namespace

void RegisterAttackEffectTemplates() {
  Register(ArrowTemplatePath, BuildArrow);
  Register(ShellTemplatePath, BuildShell);
  Register(ShellExplosionTemplatePath, BuildShellExplosion);
  Register(FireballTemplatePath, BuildFireball);
  Register(BlastTemplatePath, BuildBlast);
  Register(HealTemplatePath, BuildHeal);
  RegisterUnitEffectTemplates();  // death puff and spawn ring
}

ParticleEffect& AddFirewaveEmitter(engine::Transform& parent) {
  engine::GameObject& emitter = engine::GameObject::Create("Fire Wave FX", &parent);
  emitter.SetActive(false);  // wakes once wired, also under a live unit
  ParticleEffect& effect = emitter.AddComponent<ParticleEffect>();
  AddPicture(emitter, engine::EffectShape::FireWave, 0.5f, false).playOnEmit = true;
  emitter.SetActive(true);
  return effect;
}

}  // namespace game
