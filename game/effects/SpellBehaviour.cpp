/*
 * Links the unit and the BaseSpell on its object in both directions, then passes Activate on to
 * that spell. InitializeOverridable has to run first, as it fills the reference.
 */
#include "game/effects/SpellBehaviour.h"

#include "engine/core/Log.h"
#include "game/effects/BaseSpell.h"

namespace game {

void SpellBehaviour::InitializeOverridable() {
  spell = GetGameObject().GetComponent<BaseSpell>();
  if (!spell) {
    engine::Log::Error("Miss ref", &GetGameObject());
    return;
  }
  spell->behaviour = this;
}

void SpellBehaviour::Activate() {
  BaseSpell* toCast = spell.Get();
  // Returning here leaves the placing circle as it was.
  if (!toCast) {
    engine::Log::Error("Miss ref", &GetGameObject());
    return;
  }
  toCast->Activate();
  if (engine::GameObject* circle = placingCircle.Get()) circle->SetActive(false);
}

}  // namespace game
