/*
 * Each setter stores its value and then tells the PathAgent on the same object that avoidance
 * changed.
 */
#include "engine/nav/AvoidanceAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/PathAgent.h"

namespace engine {

void AvoidanceAgent::SetPriority(float priority) {
  m_priority = priority;
  Changed();
}

void AvoidanceAgent::SetLayer(LayerMask layer) {
  m_layer = layer;
  Changed();
}

void AvoidanceAgent::SetCollidesWith(LayerMask mask) {
  m_collidesWith = mask;
  Changed();
}

void AvoidanceAgent::Changed() {
  // Without a PathAgent the new value is just stored.
  if (PathAgent* agent = GetGameObject().GetComponent<PathAgent>()) agent->AvoidanceChanged();
}

}  // namespace engine
