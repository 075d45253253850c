#include "game/content/AttackEffectTemplates.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/units/ExplodingMissle.h"
#include "game/units/ParticleEffect.h"

namespace game {
namespace {

constexpr float kExplosionLifetime = 1.f;

void Register(std::string_view path, std::function<void(engine::GameObject&)> build) {
  engine::Resources::RegisterTemplate(std::string(path), std::move(build));
}

void BuildArrow(engine::GameObject& root) {
  root.SetName("Arrow");
  engine::GameObject::Create("Arrow Picture", &root.GetTransform());
}

void BuildShell(engine::GameObject& root) {
  root.SetName("Shell");
  root.AddComponent<ParticleEffect>();
  auto& missile = root.AddComponent<ExplodingMissle>();
  missile.explosionTemplate = engine::Resources::LoadTemplate(ShellExplosionTemplatePath);
  missile.destroyDelay = kExplosionLifetime;
}

void BuildFireball(engine::GameObject& root) {
  root.SetName("Fireball");
  root.AddComponent<ParticleEffect>();
}

}  // namespace

void RegisterAttackEffectTemplates() {
  Register(ArrowTemplatePath, BuildArrow);
  Register(ShellTemplatePath, BuildShell);
  Register(ShellExplosionTemplatePath, [](engine::GameObject& root) { root.SetName("Shell Explosion"); });
  Register(FireballTemplatePath, BuildFireball);
  Register(BlastTemplatePath, [](engine::GameObject& root) { root.SetName("Blast"); });
  Register(HealTemplatePath, [](engine::GameObject& root) { root.SetName("Heal"); });
}

}  // namespace game
