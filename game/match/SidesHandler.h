#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"
#include "game/match/FactionSides.h"
#include "game/match/GameMode.h"

namespace game {

class Faction;

// Builds the battle's sides for its game mode. The versus label reads them from
// here (Instance()->Sides()) when it first runs.
class SidesHandler : public LazySingleton<SidesHandler> {
 public:
  // Too few factions for the mode leaves both sides empty.
  virtual void Initialize(const std::vector<engine::Ref<Faction>>& factions, GameMode mode);
  // The sides built by the last Initialize; empty sides before it.
  FactionSides& Sides();

 private:
  std::unique_ptr<FactionSides> m_factionSides;
};

}  // namespace game
