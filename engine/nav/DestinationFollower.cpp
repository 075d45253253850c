/*
 * Copies a target's position into the PathAgent beside it, on every Update and again through a
 * BeforeSearch connection held while enabled, so a search that waited in the queue plans to a
 * fresh position.
 */
#include "engine/nav/DestinationFollower.h"

#include "engine/core/GameObject.h"
#include "engine/nav/PathAgent.h"

namespace engine {

void DestinationFollower::OnEnable() {
  if (PathAgent* agent = GetGameObject().GetComponent<PathAgent>()) {
    m_beforeSearch = agent->BeforeSearch().Connect([this] { Follow(); });
  }
}

void DestinationFollower::OnDisable() { m_beforeSearch.Disconnect(); }

void DestinationFollower::Update() { Follow(); }

void DestinationFollower::Follow() {
  Transform* target = m_target.Get();
  if (!target) return;
  if (PathAgent* agent = GetGameObject().GetComponent<PathAgent>()) agent->SetDestination(target->Position());
}

}  // namespace engine
