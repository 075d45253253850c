/*
 * Saves and loads the formation as a count plus numbered keys in the preference store. Loading
 * takes the bounded count from SavedCount, then LoadEntry resolves an index to a card and a
 * position, dropping entries it can't resolve. The formation and the older card-list form share
 * the count and unit keys, so saving one replaces the cards of the other. GetPlayerFormation and
 * GetSavedDeck fall back to the settings under different conditions.
 */
#include "game/deck/DeckLoader.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameSettings.h"
#include "game/core/InvariantNumberParser.h"
#include "game/core/SettingsLoader.h"
#include "game/profile/PlayerCardsData.h"

namespace game {
namespace {

// One allocation: a formation's load builds two of these per unit.
std::string SaveIdOf(std::string_view prefix, int index) {
  // The longest 32-bit int, "-2147483648", has 11 characters, so the conversion always fits.
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), index).ptr;
  std::string id;
  id.reserve(prefix.size() + static_cast<std::size_t>(end - digits.data()));
  id.append(prefix).append(digits.data(), end);
  return id;
}

engine::PreferenceStore& Store() { return engine::PreferenceStore::Shared(); }

// Rounds through double precision, as the saved text has always been made;
// nearbyint keeps the default mode, which rounds halves to even.
std::string FormatCoordinate(float value) {
  // Scaling by 10000 keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is written
  // as 1.2346.
  const double rounded = std::nearbyint(static_cast<double>(value) * 10000.0) / 10000.0;
  return fmt::format("{}", rounded);
}

}  // namespace

// Built without a format string: a load builds two of these per saved unit.
std::string DeckLoader::UnitSaveId(int index) { return SaveIdOf(UnitSaveIdPrefix, index); }
std::string DeckLoader::PositionSaveId(int index) { return SaveIdOf(PositionSaveIdPrefix, index); }

// The height is not saved; StringToPosition puts 0 back for y.
std::string DeckLoader::PositionToString(const engine::Vec3& position) {
  return FormatCoordinate(position.x) + ";" + FormatCoordinate(position.z);
}

std::optional<engine::Vec3> DeckLoader::StringToPosition(std::string_view text) {
  const std::size_t split = text.find(';');
  if (split == std::string_view::npos) {
    engine::Log::Error(fmt::format("Saved formation position '{}' has no ';' between x and z", text));
    return std::nullopt;
  }
  // Text after a second ';' is ignored: "1.5;-3;7" gives x 1.5 and z -3.
  const std::string_view rest = text.substr(split + 1);
  const std::string_view zText = rest.substr(0, rest.find(';'));
  float x = 0.f;
  float z = 0.f;
  if (!InvariantNumberParser::TryParse(text.substr(0, split), x) || !InvariantNumberParser::TryParse(zText, z)) {
    engine::Log::Error(fmt::format("Saved formation position '{}' is not two numbers", text));
    return std::nullopt;
  }
  return engine::Vec3{x, 0.f, z};
}

void DeckLoader::SaveFormationDeck(const std::vector<SpawnedUnitData>& spawnedUnits) {
  engine::PreferenceStore& store = Store();
  // Saving fewer units than before leaves the old higher-numbered keys in the store; loads stop at
  // the count and don't read them.
  store.SetInt(CountSaveId, static_cast<int>(spawnedUnits.size()));
  for (std::size_t i = 0; i < spawnedUnits.size(); ++i) {
    const SpawnedUnitData& unit = spawnedUnits[i];
    const int index = static_cast<int>(i);
    // A null card still takes its index, so the count and the later entries stay in step.
    store.SetString(UnitSaveId(index), unit.UnitCard ? unit.UnitCard->unitNameKey : std::string());
    store.SetString(PositionSaveId(index), PositionToString(unit.LocalPosition));
  }
  store.Flush();
}

int DeckLoader::SavedCount() {
  const int count = Store().GetInt(CountSaveId, 0);
  if (count < 0) {
    engine::Log::Error(fmt::format("Saved formation count {} is negative; loading no units", count));
    return 0;
  }
  // A saved count of 250 loads indices 0 to 199; the stored count itself is not changed.
  if (count > MaxSavedUnits) {
    engine::Log::Error(fmt::format("Saved formation count {} is above {}; loading the first {} units", count,
                                   MaxSavedUnits, MaxSavedUnits));
    return MaxSavedUnits;
  }
  return count;
}

// Compares key words exactly, skips null cards and returns the first match, or null when there is
// none.
UnitCardPtr DeckLoader::FindCard(std::string_view unitNameKey) {
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
    if (card && card->unitNameKey == unitNameKey) return card;
  }
  return nullptr;
}

// An index without a unit key is skipped quietly, while the later failures are logged. The card is
// resolved before the position is read, so an unknown unit reports only that.
std::optional<SpawnedUnitData> DeckLoader::LoadEntry(int index) {
  const std::string unitId = UnitSaveId(index);
  if (!Store().HasKey(unitId)) return std::nullopt;
  const std::string unitKey = Store().GetString(unitId);
  UnitCardPtr card = FindCard(unitKey);
  if (!card) {
    engine::Log::Error(fmt::format("Saved formation unit {} '{}' matches no card; skipped", index, unitKey));
    return std::nullopt;
  }
  const std::string positionId = PositionSaveId(index);
  if (!Store().HasKey(positionId)) {
    engine::Log::Error(fmt::format("Saved formation unit {} '{}' has no position; skipped", index, unitKey));
    return std::nullopt;
  }
  std::optional<engine::Vec3> position = StringToPosition(Store().GetString(positionId));
  if (!position) {
    // StringToPosition has already logged the bad text; this message adds which unit it belongs
    // to.
    engine::Log::Error(fmt::format("Saved formation unit {} '{}' has an unreadable position; skipped", index, unitKey));
    return std::nullopt;
  }
  return SpawnedUnitData{std::move(card), *position};
}

std::vector<SpawnedUnitData> DeckLoader::GetFormationDeck() {
  std::vector<SpawnedUnitData> units;
  const int count = SavedCount();
  for (int i = 0; i < count; ++i) {
    // Skipped entries leave no gap, so a unit's place in the result can be lower than its saved
    // index.
    if (std::optional<SpawnedUnitData> unit = LoadEntry(i)) units.push_back(std::move(*unit));
  }
  return units;
}

std::vector<SpawnedUnitData> DeckLoader::GetFormationDeckFromPreset(const DeckPreset& preset) {
  std::vector<SpawnedUnitData> units;
  for (const DeckPreset::Entry& entry : preset.Data()) {
    // Units from one entry share the same card object, and a preset position keeps its y, unlike a
    // saved one.
    for (const engine::Vec3& position : entry.positions) units.push_back(SpawnedUnitData{entry.card, position});
  }
  return units;
}

bool DeckLoader::HasSavedFormation() { return Store().HasKey(CountSaveId); }

std::vector<SpawnedUnitData> DeckLoader::GetPlayerFormation() {
  // The test is for the count key, not its value: a saved count of 0 gives an empty formation, not
  // the starter.
  if (HasSavedFormation()) return GetFormationDeck();
  const DeckPresetPtr& starter = SettingsLoader::GetSettings().startFormation;
  return starter ? GetFormationDeckFromPreset(*starter) : std::vector<SpawnedUnitData>{};
}

// Positions are not read here, so a unit whose position is broken still counts as a card, though
// GetFormationDeck skips it.
std::vector<UnitCardPtr> DeckLoader::GetSavedDeck() {
  std::vector<UnitCardPtr> deck;
  const int count = SavedCount();
  for (int i = 0; i < count; ++i) {
    const std::string unitId = UnitSaveId(i);
    if (!Store().HasKey(unitId)) continue;
    const std::string unitKey = Store().GetString(unitId);
    if (UnitCardPtr card = FindCard(unitKey)) {
      deck.push_back(std::move(card));
    } else {
      engine::Log::Error(fmt::format("Saved deck card {} '{}' matches no card; skipped", i, unitKey));
    }
  }
  // The fallback looks at the cards found, so it also applies when saved entries exist but none
  // matches a card. While TutorialDisabled is false, the empty deck is returned as it is.
  if (deck.empty() && GameSettings::TutorialDisabled()) return SettingsLoader::GetSettings().startDeck;
  return deck;
}

void DeckLoader::SaveDeck(const std::vector<UnitCardPtr>& deck) {
  engine::PreferenceStore& store = Store();
  store.SetInt(CountSaveId, static_cast<int>(deck.size()));
  for (std::size_t i = 0; i < deck.size(); ++i) {
    store.SetString(UnitSaveId(static_cast<int>(i)), deck[i] ? deck[i]->unitNameKey : std::string());
  }
  store.Flush();
}

void DeckLoader::ClearDeckPresetPrefs() {
  engine::PreferenceStore& store = Store();
  // Without the count key HasSavedFormation is false, so GetPlayerFormation returns to the starter
  // formation.
  store.DeleteKey(CountSaveId);
  for (int i = 0; i < ClearedEntries; ++i) {
    store.DeleteKey(UnitSaveId(i));
    store.DeleteKey(PositionSaveId(i));
  }
  store.Flush();
}

}  // namespace game
