/*
 * OnEnable looks the agent up on this component's own object and subscribes to its event,
 * OnDisable drops the subscription, and Chase leaves the destination alone while target or agent
 * is missing.
 */
#include "game/units/UnitMovement.h"

#include "engine/core/GameObject.h"
#include "engine/nav/PathAgent.h"

namespace game {

void UnitMovement::OnEnable() {
  ai = GetGameObject().GetComponent<engine::PathAgent>();
  if (engine::PathAgent* agent = ai.Get()) m_beforeSearch = agent->BeforeSearch().Connect([this] { Chase(); });
}

void UnitMovement::OnDisable() { m_beforeSearch.Disconnect(); }

void UnitMovement::Update() { Chase(); }

void UnitMovement::Chase() {
  const engine::Transform* chased = target.Get();
  engine::PathAgent* agent = ai.Get();
  if (chased && agent) agent->SetDestination(chased->Position());
}

}  // namespace game
