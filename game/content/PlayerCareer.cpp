/*
 * Plays a player's career without the menu's screens: each battle picks a map, rebuilds the
 * formation, runs the fight, grants rewards, opens a full chest and spends gold on upgrades. State
 * passes from battle to battle through the shared preference store and the card objects, not
 * through this class, which keeps only the engine and a seed. Snapshots of the profile are taken
 * before and after each battle, and the results can be written as JSON.
 */
#include "game/content/PlayerCareer.h"

#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/content/BattleRun.h"
#include "game/content/GameContent.h"
#include "game/content/CareerFormation.h"
#include "game/content/MainMenuScene.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/profile/BattleRewards.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/ChestOpening.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/LevelPickingWindow.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

constexpr int kUpgradeLimit = 100;  // per menu visit; far above what one battle's gold buys

// A result with a card lists its key, copies and whether it is new; one without a card lists only
// an amount. The opening bracket makes the size 1, so a larger size means an entry is already
// there and a comma is due. No results give [].
std::string RewardsJson(const std::vector<RewardResult>& results) {
  std::string json = "[";
  for (const RewardResult& r : results) {
    if (json.size() > 1) json += ",";
    if (r.CardResult) {
      json += fmt::format("{{\"type\":\"{}\",\"card\":\"{}\",\"copies\":{},\"new\":{}}}", ChestRewardTypeName(r.Type),
                          r.CardResult->unitNameKey, r.Amount, r.IsNew ? "true" : "false");
    } else {
      json += fmt::format("{{\"type\":\"{}\",\"amount\":{}}}", ChestRewardTypeName(r.Type), r.Amount);
    }
  }
  return json + "]";
}

}  // namespace

std::string PlayerCareer::Profile::ToJson() const {
  // Doubled braces are how fmt writes a literal brace.
  return fmt::format(
      "{{\"level\":{},\"xp\":{},\"gold\":{},\"diamonds\":{},\"wins_total\":{},\"streak\":{},\"chest_progress\":{}}}",
      level, xp, gold, diamonds, winsTotal, streak, chestProgress);
}

PlayerCareer::Profile PlayerCareer::Profile::Read() {
  const engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  Profile p;
  p.level = PlayerDataStorageHandler::PlayerLevel();
  p.xp = PlayerDataStorageHandler::PlayerXp();
  p.gold = PlayerDataStorageHandler::PlayerGold();
  p.diamonds = store.GetInt(PlayerDataStorageHandler::DiamondsCountSaveId, PlayerDataStorageHandler::DefaultDiamonds());
  p.winsTotal = PlayerDataStorageHandler::WinTotal();
  p.streak = PlayerDataStorageHandler::WinStreak();
  p.chestProgress = BonusChestStore::ChestCurrentCards();
  return p;
}

std::string PlayerCareer::Battle::ToJson() const {
  std::string upgradesJson = "[";
  for (const Upgrade& u : upgrades) {
    if (upgradesJson.size() > 1) upgradesJson += ",";
    upgradesJson += fmt::format("{{\"card\":\"{}\",\"to_level\":{},\"gold\":{}}}", u.card, u.toLevel, u.gold);
  }
  upgradesJson += "]";
  // Null means the chest stayed shut, while an opened chest with no rewards gives {"results":[]}.
  const std::string chestJson = chestOpened ? fmt::format("{{\"results\":{}}}", RewardsJson(chest)) : "null";
  const std::string winnerJson = winner < 0 ? "null" : std::to_string(winner);
  return fmt::format(
      "{{\"battle\":{},\"seed\":{},\"map\":\"{}\",\"winner\":{},\"game_seconds\":{:.2f},\"before\":{},\"rewards\":{},"
      "\"after\":{},\"chest\":{},\"upgrades\":{},\"bot_level\":{},\"formation_cost\":{}}}",
      index, seed, map, winnerJson, gameSeconds, before.ToJson(), RewardsJson(rewards), after.ToJson(), chestJson,
      upgradesJson, botLevel, formationCost);
}

PlayerCareer::PlayerCareer(engine::Engine& engine, std::uint64_t seed) : m_engine(engine), m_seed(seed) {}

// Loads the cards first, because the second loop judges by their amounts. A starting card is
// granted only at amount 0, so cards already owned are not topped up. Nothing here clears the
// store.
void PlayerCareer::StartFresh() {
  EnsureBalanceTable();
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card) card->LoadData();
  }
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().FirstDropList) {
    if (card && card->amount == 0) PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
  }
  ApplicationEnterPoint::DisableTutorial();
}

// A level the menu's roulette could land on, remembered as the last one played.
std::string PlayerCareer::NextMap() {
  const std::string map = MainMenuScene::NextBattleScene();
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // NextBattleScene reads this same key, so the next pick avoids the map chosen now.
  store.SetString(LevelPickingWindow::LastLevelSave, map);
  store.Flush();
  return map;
}

// The flag lets the caller tell a chest that stayed shut from one that gave an empty list.
std::vector<RewardResult> PlayerCareer::OpenChestIfFull(bool& opened) {
  opened = BonusChestStore::CanOpen();
  return opened ? ChestOpening::Open(false) : std::vector<RewardResult>{};
}

// Spends gold greedily, one upgrade per round: the lowest level goes first, and the cheaper card
// wins a tie. Of cards at level 2 for 50, level 1 for 40 and level 1 for 20, the last is chosen.
// Cards are reloaded and compared afresh each round, as an upgrade changes both levels and gold.
// It ends when no card qualifies, the gold cannot be spent or the limit is reached.
std::vector<PlayerCareer::Upgrade> PlayerCareer::UpgradeAffordableCards() {
  std::vector<Upgrade> upgrades;
  for (int n = 0; n < kUpgradeLimit; ++n) {
    UnitCardPtr lowest;
    for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
      if (!card) continue;
      card->LoadData();
      if (!card->IsUnlocked() || !CareerFormation::Fights(*card) || !PlayerCardsData::IsUpgradeAvailable(*card))
        continue;
      if (!lowest || card->level < lowest->level ||
          (card->level == lowest->level &&
           PlayerCardsData::GetCardUpgradeCostInGold(*card) < PlayerCardsData::GetCardUpgradeCostInGold(*lowest))) {
        lowest = card;
      }
    }
    if (!lowest) break;
    // Read before the upgrade, since the cost depends on the card's current state.
    const int cost = PlayerCardsData::GetCardUpgradeCostInGold(*lowest);
    if (!PlayerDataStorageHandler::TrySpendGold(cost)) break;
    PlayerCardsData::UpgradePlayerCard(*lowest);
    upgrades.push_back({lowest->unitNameKey, lowest->level + 1, cost});
  }
  return upgrades;
}

// The next figures come from the file, not from what this process holds.
void PlayerCareer::ReopenStore() {
  // Held as a copy, because the store it comes from is about to be replaced.
  const std::filesystem::path file = engine::PreferenceStore::Shared().File();
  engine::PreferenceStore::OpenShared(file);
}

bool PlayerCareer::PlayBattle(int index, Battle& out) {
  out.index = index;
  // Each index has its own repeatable seed: a base of 100 gives battle 3 the seed 103.
  out.seed = m_seed + static_cast<std::uint64_t>(index);
  out.before = Profile::Read();
  out.map = NextMap();
  const CareerFormation::Built formation = CareerFormation::Rebuild();
  out.formationCost = formation.cost;

  BattleRun::Options options;
  options.seed = out.seed;
  options.map = out.map;
  options.playerDeck = formation.deck;
  BattleRun battle(m_engine, options);
  // On failure the fields set so far stay in out, and the chosen map is already saved as the last
  // one played.
  if (!battle.Setup()) return false;
  const auto& factions = SettingsLoader::GetSettings().Factions;
  if (factions.size() > 1 && factions[1]) out.botLevel = factions[1]->Level;
  const BattleRun::Result result = battle.Run();
  // -1 stands for no winner, which ToJson writes as null.
  out.winner = result.winner ? *result.winner : -1;
  out.gameSeconds = result.gameSeconds;

  // A time-out shows no result window: nothing is won or lost.
  if (out.winner == 0) out.rewards = BattleRewards::GrantVictory();
  else if (out.winner == 1) out.rewards = BattleRewards::GrantDefeat();

  // Back in the menu: the cards fly into the chest, then the player spends.
  BonusChestStore::SetQueueToAdd(0);
  out.chest = OpenChestIfFull(out.chestOpened);
  out.upgrades = UpgradeAffordableCards();
  // Has to come before the reopening, which reads the file; values not yet written would be
  // missing from the snapshot after it.
  engine::PreferenceStore::Shared().Flush();
  ReopenStore();
  out.after = Profile::Read();
  return true;
}

// Reloads each card before asking, so the count follows the stored data.
int PlayerCareer::CardsUnlocked() const {
  int unlocked = 0;
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
    if (!card) continue;
    card->LoadData();
    if (card->IsUnlocked()) ++unlocked;
  }
  return unlocked;
}

}  // namespace game
