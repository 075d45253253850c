#pragma once
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// Local avoidance for the PathAgent on the same object. Agents give way only
// to agents of their own avoidance group; a group is every agent with the same
// `Layer() | CollidesWith()` bits, so allies that list each other share one
// crowd while enemies walk through each other. A lower priority gives way to a
// higher one (0 yields to 1). Disabled, or with an empty mask, the agent avoids
// nobody and nobody avoids it.
class AvoidanceAgent : public Component {
 public:
  float Priority() const { return m_priority; }
  void SetPriority(float priority);
  LayerMask Layer() const { return m_layer; }
  void SetLayer(LayerMask layer);
  LayerMask CollidesWith() const { return m_collidesWith; }
  void SetCollidesWith(LayerMask mask);
  LayerMask GroupKey() const { return m_collidesWith ? (m_layer | m_collidesWith) : 0u; }

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  void Changed();

  float m_priority = 0.5f;
  LayerMask m_layer = 1u;
  LayerMask m_collidesWith = 1u;
};

}  // namespace engine
