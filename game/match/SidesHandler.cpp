/*
 * Splits a faction list into the player's and the enemy's side by position, with a fixed layout
 * for each game mode. Initialize replaces earlier sides, fills the new ones pair by pair and links
 * the allies last, when both sides are complete. Sides creates an empty object on demand, so
 * callers get a valid reference at any time.
 */
#include "game/match/SidesHandler.h"

#include "game/match/Faction.h"

namespace game {
namespace {

struct SideLayout {
  std::size_t required;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (player side, enemy side)
};

SideLayout LayoutFor(GameMode mode) {
  switch (mode) {
    case GameMode::ConquestMode:
      return {6, {{0, 3}, {1, 4}, {2, 5}}};
    case GameMode::TarvexMode:
      return {4, {{0, 2}, {1, 3}}};
    case GameMode::KingsMode:
      break;
  }
  return {2, {{0, 1}}};
}

}  // namespace

void SidesHandler::Initialize(const std::vector<engine::Ref<Faction>>& factions, GameMode mode) {
  m_factionSides = std::make_unique<FactionSides>();
  const SideLayout layout = LayoutFor(mode);
  // Keeps the indexes in range: ConquestMode reaches index 5 and so needs 6 entries. Entries
  // beyond the layout are ignored, and an empty handle skips just its own slot.
  if (factions.size() >= layout.required) {
    for (const auto& [player, enemy] : layout.pairs) {
      if (Faction* f = factions[player].Get()) m_factionSides->AddToPlayerSideFaction(*f);
      if (Faction* f = factions[enemy].Get()) m_factionSides->AddToEnemySideFaction(*f);
    }
  }
  m_factionSides->SetAlliasField();
}

FactionSides& SidesHandler::Sides() {
  if (!m_factionSides) m_factionSides = std::make_unique<FactionSides>();
  return *m_factionSides;
}

}  // namespace game
