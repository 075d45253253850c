/*
 * Looks up the mover and attack before InitializeOverridable() runs, so overrides can already use
 * both, null when absent.
 */
#include "game/units/Behaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/BaseAttack.h"
#include "game/units/IMoverComponent.h"

namespace game {

void Behaviour::Initialize() {
  m_moverComponent = GetGameObject().GetComponent<IMoverComponent>();
  m_attackComponent = GetGameObject().GetComponent<BaseAttack>();
  InitializeOverridable();
}

}  // namespace game
