#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps its object (its root, in fact) alive across scene loads.
class DDOL : public engine::Component {
 public:
  void Awake() override { CustomDDOL(); }
  void CustomDDOL();
};

}  // namespace game
