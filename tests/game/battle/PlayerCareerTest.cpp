#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/CareerFormation.h"
#include "game/content/PlayerCareer.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationArea.h"
#include "game/profile/PlayerCardsData.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::PlayerCareer;

class PlayerCareerTest : public game_tests::GameTest {};

// A few battles of a career: each line starts where the last one ended, and
// what it reports as after is what the saved profile holds.
TEST_F(PlayerCareerTest, EachBattleStartsWhereTheLastEndedOnTheSavedProfile) {
  PlayerCareer career(engine, 5);
  career.StartFresh();
  std::vector<PlayerCareer::Battle> battles(4);
  for (int i = 0; i < static_cast<int>(battles.size()); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(career.PlayBattle(i, battles[static_cast<std::size_t>(i)]));
    const PlayerCareer::Battle& b = battles[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.after, PlayerCareer::Profile::Read());
    if (i > 0) {
      EXPECT_EQ(battles[static_cast<std::size_t>(i - 1)].after, b.before);
    }
    EXPECT_GT(b.formationCost, 0);
    EXPECT_LE(b.formationCost, game::SettingsLoader::GetSettings().Global.MaxGold());
    EXPECT_FALSE(game::DeckLoader::GetFormationDeck().empty()) << "the formation is saved in the deck storage";

    const nlohmann::json line = nlohmann::json::parse(b.ToJson());
    EXPECT_EQ(line["battle"], i);
    EXPECT_EQ(line["after"]["xp"], b.after.xp);
    if (b.winner == 0) {
      EXPECT_EQ(b.after.winsTotal, b.before.winsTotal + 1);
      ASSERT_EQ(line["rewards"].size(), 3u);
      EXPECT_EQ(line["rewards"][0]["type"], "GoldReward");
    } else if (b.winner == 1) {
      EXPECT_EQ(b.after.streak, 0);
      ASSERT_EQ(line["rewards"].size(), 1u);
      EXPECT_LE(line["rewards"][0]["amount"].get<int>(), 0);
    }
  }
  EXPECT_NE(battles.front().before, battles.back().after) << "a career moves the profile";
}

// The simulated player's army is one a player would field: on the formation
// ground, within the budget, its blades in front, no miners standing idle in
// it and a single healer, however high those two are levelled.
TEST_F(PlayerCareerTest, TheRebuiltArmyStandsOnItsGroundWithBladesInFrontAndNoIdleHands) {
  PlayerCareer career(engine, 5);
  career.StartFresh();
  for (const char* key : {"Miner", "Healer"}) {
    const game::UnitCardPtr card = game::SettingsLoader::GetSettings().FindCard(key);
    ASSERT_TRUE(card) << key;
    game::PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
    card->level = 5;  // above every other card, so a level-first choice would take them first
    card->Save();
  }
  const game::CareerFormation::Built built = game::CareerFormation::Rebuild();
  EXPECT_GT(built.cost, 0);
  EXPECT_LE(built.cost, game::SettingsLoader::GetSettings().Global.MaxGold());
  const std::vector<game::SpawnedUnitData> units = game::DeckLoader::GetFormationDeck();
  ASSERT_FALSE(units.empty());
  int healers = 0;
  float backmostMelee = 1e9f, foremostOther = -1e9f;
  for (const game::SpawnedUnitData& unit : units) {
    ASSERT_TRUE(unit.UnitCard);
    SCOPED_TRACE(unit.UnitCard->unitNameKey);
    EXPECT_TRUE(game::FormationArea::Contains(unit.LocalPosition));
    EXPECT_NE(unit.UnitCard->unitNameKey, "Miner");
    if (unit.UnitCard->unitNameKey == "Healer") ++healers;
    if (unit.UnitCard->unitDamageType == "Melee") {
      backmostMelee = std::min(backmostMelee, unit.LocalPosition.z);
    } else {
      foremostOther = std::max(foremostOther, unit.LocalPosition.z);
    }
  }
  EXPECT_EQ(healers, 1);
  EXPECT_GT(backmostMelee, foremostOther) << "the bows stand behind the blades";
}

void LevelEveryOwnedCard(int level) {
  for (const game::UnitCardPtr& card : game::PlayerCardsData::AllUnitCards()) {
    if (!card) continue;
    card->LoadData();
    card->level = level;
    card->Save();
  }
}

std::vector<int> FieldedCosts(const game::CareerFormation::Built& built) {
  std::vector<int> costs;
  for (const std::string& key : built.deck) {
    const game::UnitCardPtr card = game::SettingsLoader::GetSettings().FindCard(key);
    EXPECT_TRUE(card) << key;
    if (!card) continue;
    EXPECT_NE(card->unitDamageType, "Heal") << key;
    costs.push_back(card->Cost());
  }
  EXPECT_FALSE(costs.empty());
  EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end())) << "cheaper kinds first";
  return costs;
}

// With every kind on the same level the army takes the cheaper kinds first, so
// the budget buys the most bodies, and a healer no better than the blades stays out.
TEST_F(PlayerCareerTest, OnALevelTieTheArmyTakesTheCheaperKindsAndNoHealer) {
  PlayerCareer career(engine, 5);
  career.StartFresh();
  const game::UnitCardPtr healer = game::SettingsLoader::GetSettings().FindCard("Healer");
  ASSERT_TRUE(healer);
  game::PlayerCardsData::IncreaseCardAmountBy(*healer, healer->CardDefaultAmount());
  LevelEveryOwnedCard(2);
  FieldedCosts(game::CareerFormation::Rebuild());  // the first cards and a healer: room for all on the card bar

  for (const game::UnitCardPtr& card : game::PlayerCardsData::AllUnitCards()) {
    if (card && !card->IsUnlocked()) game::PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
  }
  LevelEveryOwnedCard(2);
  const std::vector<int> costs = FieldedCosts(game::CareerFormation::Rebuild());
  int dearest = 0;
  for (const game::UnitCardPtr& card : game::PlayerCardsData::AllUnitCards()) {
    if (card && game::CareerFormation::Fights(*card)) dearest = std::max(dearest, card->Cost());
  }
  ASSERT_FALSE(costs.empty());
  EXPECT_LT(costs.back(), dearest) << "the dearest kind is left out when the cheaper ones fill the card bar";
}

}  // namespace
