#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace game {

class Faction;

// A small floating "+N" in gold wherever the player's faction takes gold on
// the field: a mine's tick, a miner's delivery, a bounty.
class GoldGainFigures : public engine::Component {
 public:
  engine::Ref<Faction> faction;
  float height = 2.6f;  // above the spot, clear of the unit's bar

  void Start() override;
  void OnDestroy() override;

  // One figure, for tests as well.
  void ShowAt(int amount, engine::Vec3 position);

 private:
  engine::EventConnection m_gained;
};

}  // namespace game
