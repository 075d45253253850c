#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/units/Behaviour.h"

namespace game {

class BaseSpell;

// The behaviour of a spell unit: finds the spell on its object and fires it
// on Activate, hiding the circle shown while the spell was being placed.
class SpellBehaviour : public Behaviour {
 public:
  engine::Ref<engine::GameObject> placingCircle;
  engine::Ref<BaseSpell> spell;

  void InitializeOverridable() override;
  // Does nothing (logged) when no spell was found.
  void Activate();
};

}  // namespace game
