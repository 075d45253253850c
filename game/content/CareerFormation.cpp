#include "game/content/CareerFormation.h"

#include <algorithm>

#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"
#include "game/deck/SpawnedUnitData.h"
#include "game/menu/FormationArea.h"
#include "game/profile/PlayerCardsData.h"

namespace game {
namespace {

std::vector<UnitCardPtr> OwnedByStrength() {
  std::vector<UnitCardPtr> owned;
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
    if (!card) continue;
    card->LoadData();
    if (card->IsUnlocked() && card->Cost() > 0 && CareerFormation::Fights(*card)) owned.push_back(card);
  }
  std::stable_sort(owned.begin(), owned.end(), [](const UnitCardPtr& a, const UnitCardPtr& b) {
    if (a->level != b->level) return a->level > b->level;
    // On a tie the cheaper kind first: within the budget more bodies beat fewer dear ones.
    return a->Cost() < b->Cost();
  });
  if (owned.size() > CareerFormation::MaxKinds) owned.resize(CareerFormation::MaxKinds);
  return owned;
}

// Laid out as the Army page lays out units, the blades in the front rows and
// the bows, casters and healers in the rows behind them, as a player would.
std::vector<SpawnedUnitData> BladesInFront(const std::vector<UnitCardPtr>& units) {
  std::vector<UnitCardPtr> blades, others;
  for (const UnitCardPtr& card : units) (card->unitDamageType == "Melee" ? blades : others).push_back(card);
  std::vector<SpawnedUnitData> laidOut = FormationArea::Arrange(blades);
  float behind = FormationArea::Front;
  for (const SpawnedUnitData& unit : laidOut) behind = std::min(behind, unit.LocalPosition.z - FormationArea::Spacing);
  for (SpawnedUnitData unit : FormationArea::Arrange(others)) {
    unit.LocalPosition.z += behind - (FormationArea::Front - 0.5f);
    laidOut.push_back(unit);
  }
  return FormationArea::KeepInside(std::move(laidOut));
}

// One healer keeps a line alive, more leave it without blades; and a healer no
// better levelled than the fighters only takes the budget of one more of them.
bool HealerEarnsItsPlace(const UnitCard& healer, const std::vector<UnitCardPtr>& kinds,
                         const std::vector<UnitCardPtr>& placed) {
  for (const UnitCardPtr& card : placed) {
    if (card.get() == &healer) return false;
  }
  for (const UnitCardPtr& card : kinds) {
    if (card->unitDamageType != "Heal" && card->level >= healer.level) return false;
  }
  return true;
}

}  // namespace

bool CareerFormation::Fights(const UnitCard& card) {
  return card.unitDamageType != "Worker" && card.unitDamageType != "None";
}

CareerFormation::Built CareerFormation::Rebuild() {
  const int budget = SettingsLoader::GetSettings().Global.MaxGold();
  const std::vector<UnitCardPtr> kinds = OwnedByStrength();
  Built built;
  std::vector<UnitCardPtr> units;
  for (bool placed = true; placed;) {
    placed = false;
    for (const UnitCardPtr& card : kinds) {
      if (built.cost + card->Cost() > budget) continue;
      if (card->unitDamageType == "Heal" && !HealerEarnsItsPlace(*card, kinds, units)) continue;
      units.push_back(card);
      built.cost += card->Cost();
      placed = true;
    }
  }
  for (const UnitCardPtr& card : kinds) {
    if (std::find(units.begin(), units.end(), card) != units.end()) built.deck.push_back(card->unitNameKey);
  }
  DeckLoader::SaveFormationDeck(BladesInFront(units));
  return built;
}

}  // namespace game
