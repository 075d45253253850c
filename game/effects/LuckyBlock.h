#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
struct Template;
}

namespace game {

class Faction;

// Chooses what an opened lucky block gives: one of four effect templates, with
// equal chance. Which effect each slot holds is content.
class LuckyBlock : public engine::Component {
 public:
  enum class LuckyEffect : int { HealthBuff25 = 0, AttackBuff25 = 1, SpeedBuff25 = 2, DamageBuff25 = 3 };

  std::shared_ptr<const engine::Template> healthBuff;
  std::shared_ptr<const engine::Template> attackBuff;
  std::shared_ptr<const engine::Template> speedBuff;
  std::shared_ptr<const engine::Template> damageBuff;

  // Creates a random slot's effect where the block stands and performs it for
  // the faction; answers the effect's kind, or null when the slot is empty.
  const char* Perform(Faction& faction);
  const char* Perform(Faction& faction, LuckyEffect slot);

 private:
  const std::shared_ptr<const engine::Template>& Slot(LuckyEffect slot) const;
};

}  // namespace game
