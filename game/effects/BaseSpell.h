#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SpellBehaviour;

// What a spell does when cast. Sits on the spell unit's object next to its
// SpellBehaviour, which sets `behaviour` when it initialises.
class BaseSpell : public engine::Component {
 public:
  engine::Ref<SpellBehaviour> behaviour;

  virtual void Activate() = 0;
};

}  // namespace game
