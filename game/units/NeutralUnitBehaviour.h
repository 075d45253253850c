#pragma once
#include "engine/core/Event.h"
#include "game/units/StateUnitBehaviour.h"

namespace game {

// A creature of no side that fights like any unit and pays a bounty to the
// faction whose unit kills it; a death without a killer pays nobody.
class NeutralUnitBehaviour : public StateUnitBehaviour {
 public:
  int goldFromKill = 5;

  void Start() override;

 private:
  void PayBounty(Unit* killer);

  // Once per unit object: it stays across lives.
  engine::EventConnection m_bountyConnection;
};

}  // namespace game
