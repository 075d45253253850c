#include "game/content/CareerFormation.h"

#include <algorithm>

#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"
#include "game/deck/SpawnedUnitData.h"
#include "game/profile/PlayerCardsData.h"

namespace game {
namespace {

constexpr float kRowWidth = 8.f;
constexpr float kSpacing = 2.f;
constexpr float kFrontZ = -10.f;

std::vector<UnitCardPtr> OwnedByStrength() {
  std::vector<UnitCardPtr> owned;
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
    if (!card) continue;
    card->LoadData();
    if (card->IsUnlocked() && card->Cost() > 0) owned.push_back(card);
  }
  std::stable_sort(owned.begin(), owned.end(), [](const UnitCardPtr& a, const UnitCardPtr& b) {
    if (a->level != b->level) return a->level > b->level;
    return a->Cost() > b->Cost();
  });
  if (owned.size() > CareerFormation::MaxKinds) owned.resize(CareerFormation::MaxKinds);
  return owned;
}

engine::Vec3 Slot(int index) {
  const int perRow = static_cast<int>(kRowWidth / kSpacing) + 1;
  const float x = -kRowWidth / 2.f + kSpacing * static_cast<float>(index % perRow);
  return {x, 0.f, kFrontZ - kSpacing * static_cast<float>(index / perRow)};
}

}  // namespace

CareerFormation::Built CareerFormation::Rebuild() {
  const int budget = SettingsLoader::GetSettings().Global.MaxGold();
  const std::vector<UnitCardPtr> kinds = OwnedByStrength();
  Built built;
  std::vector<SpawnedUnitData> units;
  for (bool placed = true; placed;) {
    placed = false;
    for (const UnitCardPtr& card : kinds) {
      if (built.cost + card->Cost() > budget) continue;
      units.push_back({card, Slot(static_cast<int>(units.size()))});
      built.cost += card->Cost();
      placed = true;
    }
  }
  for (const UnitCardPtr& card : kinds) {
    const bool used = std::any_of(units.begin(), units.end(), [&](const SpawnedUnitData& u) { return u.UnitCard == card; });
    if (used) built.deck.push_back(card->unitNameKey);
  }
  DeckLoader::SaveFormationDeck(units);
  return built;
}

}  // namespace game
