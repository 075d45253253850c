#pragma once
#include "engine/core/Ref.h"
#include "game/match/Faction.h"

namespace game {

class Faction;

// The player's faction as the interface sees it; set by the scene setups.
class UiFaction {
 public:
  static Faction* Get() { return s_faction.Get(); }
  static void Set(Faction* faction) { s_faction = faction; }

 private:
  static inline engine::Ref<Faction> s_faction;
};

}  // namespace game
