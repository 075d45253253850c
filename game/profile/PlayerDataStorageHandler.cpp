/*
 * Keeps the player's gold, diamonds, XP, level, win counts and chest progress in the preference
 * store, and derives the level from the XP. Getters read the store on each call and fall back to a
 * default when nothing is saved. Gold and diamond changes are flushed and then shown in the top
 * panel if an instance exists. AddXp moves the level along the list built by
 * LevelProgressRequirement, which the progress bar and its text read too. Win streak and chest
 * changes are only set, and rely on a later flush.
 */
#include "game/profile/PlayerDataStorageHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameAnalytics.h"
#include "game/core/PrefsWriteBatch.h"
#include "game/core/SettingsLoader.h"

namespace game {
namespace {

// An unset optional means the list has not been built. Once built it stays, so later parameter
// changes do not reach it until ResetForTests clears it.
std::optional<std::vector<int>>& CachedLevelRequirement() {
  static std::optional<std::vector<int>> levelReq;
  return levelReq;
}

int IntParameter(std::string_view key) {
  return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key));
}

// Takes a long long so that callers can add two ints without overflow and have the sum held to the
// int range.
int ClampToInt(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int PlayerDataStorageHandler::StoredInt(std::string_view key, int fallback) {
  return engine::PreferenceStore::Shared().GetInt(key, fallback);
}

// Flushes through PrefsWriteBatch rather than the store itself, so that an open batch, like the
// one in ChestOpening::Open, can gather several changes into one commit.
void PlayerDataStorageHandler::StoreAndFlush(std::string_view key, int value) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetInt(key, value);
  PrefsWriteBatch::Flush();
}

int PlayerDataStorageHandler::PlayerLevel() { return StoredInt(CurrentLevelSaveId, DefaultLevel()); }
int PlayerDataStorageHandler::PlayerXp() { return StoredInt(CurrentXpCountSaveId, DefaultXp()); }
int PlayerDataStorageHandler::WinStreak() { return StoredInt(CurrentWinStreak, DefaultStreak); }
int PlayerDataStorageHandler::WinTotal() { return StoredInt(CurrentWinsTotalSaveId, 0); }

int PlayerDataStorageHandler::DefaultGold() { return IntParameter("PlayerGold_DefaultPreset"); }
int PlayerDataStorageHandler::DefaultDiamonds() { return IntParameter("PlayerDiamonds_DefaultPreset"); }
int PlayerDataStorageHandler::DefaultXp() { return IntParameter("PlayerXp_DefaultPreset"); }
int PlayerDataStorageHandler::DefaultLevel() { return IntParameter("PlayerLevel_DefaultPreset"); }
int PlayerDataStorageHandler::LevelStartXp() { return IntParameter("PlayerLevelStartXp_DefaultPreset"); }
// A negative parameter gives 0. The upper limit also bounds the length of the requirement list.
int PlayerDataStorageHandler::MaxLevel() { return std::clamp(IntParameter("PlayerLevel_Max"), 0, MaxLevelLimit); }
float PlayerDataStorageHandler::CupsIncrement() {
  return SettingsLoader::Parameters().GetValue("PlayerCupsInc_percent");
}

int PlayerDataStorageHandler::PlayerGold() { return StoredInt(GoldCountSaveId, DefaultGold()); }

bool PlayerDataStorageHandler::CheckForGold(int amount) { return StoredInt(GoldCountSaveId, DefaultGold()) >= amount; }

bool PlayerDataStorageHandler::CheckForDiamonds(int amount) {
  return StoredInt(DiamondsCountSaveId, DefaultDiamonds()) >= amount;
}

// Having exactly the price is enough: 50 of 50 leaves 0. A refused purchase writes nothing and
// does not touch the panel.
bool PlayerDataStorageHandler::TrySpendGold(int amount) {
  const int gold = StoredInt(GoldCountSaveId, DefaultGold());
  if (gold < amount) return false;
  StoreAndFlush(GoldCountSaveId, gold - amount);
  if (auto instance = Instance()) instance->UpdateGold();
  return true;
}

bool PlayerDataStorageHandler::TrySpendDiamonds(int amount) {
  const int diamonds = StoredInt(DiamondsCountSaveId, DefaultDiamonds());
  if (diamonds < amount) return false;
  StoreAndFlush(DiamondsCountSaveId, diamonds - amount);
  if (auto instance = Instance()) instance->UpdateDiamonds();
  return true;
}

// A sum too large for an int stops at the top instead of wrapping: 2147483600 plus 100 is stored
// as 2147483647.
void PlayerDataStorageHandler::AddGold(int amount) {
  StoreAndFlush(GoldCountSaveId,
                ClampToInt(static_cast<long long>(StoredInt(GoldCountSaveId, DefaultGold())) + amount));
  if (auto instance = Instance()) instance->UpdateGold();
}

void PlayerDataStorageHandler::AddDiamonds(int amount) {
  const long long diamonds = StoredInt(DiamondsCountSaveId, DefaultDiamonds());
  StoreAndFlush(DiamondsCountSaveId, ClampToInt(diamonds + amount));
  if (auto instance = Instance()) instance->UpdateDiamonds();
}

// Entry n is the total XP needed for level n, each being the one before times the growth, rounded,
// plus the start XP. A start of 100, a growth of 1.5 and a maximum of 3 give 100, 250, 475, 812;
// the last comes from 712.5, rounded to the even 712. Entry 0 only seeds the series, as level 0
// needs no XP.
const std::vector<int>& PlayerDataStorageHandler::LevelProgressRequirement() {
  std::optional<std::vector<int>>& cache = CachedLevelRequirement();
  if (cache) return *cache;
  const int startXp = LevelStartXp();
  const int maxLevel = MaxLevel();
  // MaxLevel clamps without a word, so the raw parameter is read again to report a value that is
  // too high; the cache keeps this to one message per build.
  if (const int asked = IntParameter("PlayerLevel_Max"); asked > MaxLevelLimit) {
    engine::Log::Error(fmt::format("Parameter 'PlayerLevel_Max' is {}, above the {} levels the game supports; using {}",
                                   asked, MaxLevelLimit, MaxLevelLimit));
  }
  const float growth = CupsIncrement();
  std::vector<int> req{startXp};
  for (int k = 0; k < maxLevel; ++k) {
    // Single precision, nearest integer with halves to even (the default rounding mode).
    const float grown = std::nearbyint(growth * static_cast<float>(req.back()));
    req.push_back(ClampToInt(static_cast<long long>(UnitsSettings::TruncateToInt(grown)) + startXp));
  }
  cache = std::move(req);
  return *cache;
}

// A stored level outside the requirement list (the maximum lowered later) is read as the nearest valid one.
void PlayerDataStorageHandler::AddXp(int value) {
  // The list holds at least the start XP, so maxLevel is never negative and the clamp below has a
  // valid range.
  const std::vector<int>& req = LevelProgressRequirement();
  const int maxLevel = static_cast<int>(req.size()) - 1;
  const int xp = std::max(0, ClampToInt(static_cast<long long>(PlayerXp()) + value));
  int level = std::clamp(PlayerLevel(), 0, maxLevel);
  // Levels are lost one at a time, each with its own event. With the list 100, 250, 475, 812, a
  // player at level 2 whose XP drops to 240 falls to level 0. After any loss the next loop stops
  // at once, since the XP is below the level just left.
  while (level >= 1 && xp < req[static_cast<std::size_t>(level)]) {
    --level;
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Undefined, "Player level decreased", level);
  }
  // One grant can pass several levels: with the same list, 500 XP takes a player from level 0 to
  // 2. The check against maxLevel comes first and keeps the index inside the list.
  while (level != maxLevel && xp >= req[static_cast<std::size_t>(level) + 1]) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Undefined, "Player level increased", level + 1);
    ++level;
  }
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // XP and level are both set before the one flush, so they are committed as a pair.
  store.SetInt(CurrentXpCountSaveId, xp);
  store.SetInt(CurrentLevelSaveId, level);
  PrefsWriteBatch::Flush();
}

float PlayerDataStorageHandler::CurrentXpProgress() {
  const std::vector<int>& req = LevelProgressRequirement();
  if (LevelMastered() || req.size() < 2) return 1.f;
  // Capped at the last index but one, so that level + 1 below stays inside the list.
  const int level = std::clamp(PlayerLevel(), 0, static_cast<int>(req.size()) - 2);
  // Level 0 starts at 0 XP, not at entry 0: with thresholds 100 and 250, 125 XP fills half the
  // bar.
  const float lower = level == 0 ? 0.f : static_cast<float>(req[static_cast<std::size_t>(level)]);
  const float upper = static_cast<float>(req[static_cast<std::size_t>(level) + 1]);
  if (upper <= lower) return 1.f;  // a flat requirement list: nothing left to fill
  return std::clamp((static_cast<float>(PlayerXp()) - lower) / (upper - lower), 0.f, 1.f);
}

// The text shows total XP against the next threshold, while the bar shows the share within the
// level: with thresholds 250 and 475, 325 XP at level 1 reads "325 / 475" beside a bar one third
// full.
std::string PlayerDataStorageHandler::CurrentXpProgressText() {
  const std::vector<int>& req = LevelProgressRequirement();
  if (LevelMastered() || req.size() < 2) return fmt::format("{}", PlayerXp());
  const int level = std::clamp(PlayerLevel(), 0, static_cast<int>(req.size()) - 2);
  return fmt::format("{} / {}", PlayerXp(), req[static_cast<std::size_t>(level) + 1]);
}

// Not flushed here, so the new streak depends on a later flush to be committed.
void PlayerDataStorageHandler::IncreaseWinStreak() {
  engine::PreferenceStore::Shared().SetInt(CurrentWinStreak, WinStreak() + 1);
}

void PlayerDataStorageHandler::ResetWinStreak() { engine::PreferenceStore::Shared().SetInt(CurrentWinStreak, 0); }

void PlayerDataStorageHandler::IncreaseWinTotal() { StoreAndFlush(CurrentWinsTotalSaveId, WinTotal() + 1); }

void PlayerDataStorageHandler::AddAmountToChest(int amount) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetInt(ChestProgressSaveId, store.GetInt(ChestProgressSaveId, 0) + amount);
}

void PlayerDataStorageHandler::AddProgressToChesRandom() {
  const std::string key(ChestRandomParamId);
  AddAmountToChest(engine::Random::Range(IntParameter(key + "_min"), IntParameter(key + "_max")));
}

void PlayerDataStorageHandler::UpdateData() {
  UpdateGold();
  UpdateDiamonds();
  UpdateLevelProgress();
}

void PlayerDataStorageHandler::UpdateGold() {
  if (TopInfoSetup* info = infoSetup.Get()) info->SetGold(StoredInt(GoldCountSaveId, DefaultGold()));
}

void PlayerDataStorageHandler::UpdateDiamonds() {
  if (TopInfoSetup* info = infoSetup.Get()) info->SetDiamonds(StoredInt(DiamondsCountSaveId, DefaultDiamonds()));
}

void PlayerDataStorageHandler::UpdateLevelProgress() {
  // Adding 0 awards nothing but runs the level walk, so a stored level that no longer matches the
  // requirements is corrected and saved before it is shown. This happens even when there is no
  // panel to update.
  AddXp(0);
  TopInfoSetup* info = infoSetup.Get();
  if (!info) return;
  info->SetXpFill(CurrentXpProgress());
  info->SetXpText(CurrentXpProgressText());
  info->SetLevel(PlayerLevelMenu());
}

void PlayerDataStorageHandler::ResetForTests() { CachedLevelRequirement().reset(); }

}  // namespace game
