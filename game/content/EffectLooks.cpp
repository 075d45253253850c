/*
 * Registers the death and spawn effects as templates that differ in shape, duration, draw order
 * and size but share one assembly helper. The death puff is drawn at order 1, above the ground
 * ring at -2.
 */
#include "game/content/EffectLooks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/EffectArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/DelayedDestroy.h"
#include "game/units/EffectSpritePlayer.h"

namespace game {
namespace {

constexpr int kGroundEffectOrder = -2;  // under the bodies of the fallen
constexpr float kDeathSeconds = 1.2f;
constexpr float kSpawnSeconds = 0.8f;

// The same duration goes to the sprite player and to the delayed destroy, so that the object goes
// when its drawing ends; with different values the effect would be cut short or linger.
void AddOneShot(engine::GameObject& root, engine::EffectShape shape, float seconds, int order, float scale) {
  root.GetTransform().SetLocalScale({scale, scale, scale});
  root.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
  root.AddComponent<EffectSpritePlayer>(shape, seconds, false);
  root.AddComponent<DelayedDestroy>(seconds);
}

}  // namespace

void RegisterUnitEffectTemplates() {
  engine::Resources::RegisterTemplate(std::string(DeathEffectTemplatePath), [](engine::GameObject& root) {
    root.SetName("Death Effect");
    AddOneShot(root, engine::EffectShape::DeathPuff, kDeathSeconds, 1, 1.2f);
  });
  engine::Resources::RegisterTemplate(std::string(SpawnEffectTemplatePath), [](engine::GameObject& root) {
    root.SetName("Spawn Effect");
    AddOneShot(root, engine::EffectShape::SpawnRing, kSpawnSeconds, kGroundEffectOrder, 1.3f);
  });
}

}  // namespace game
