#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/core/DeckPreset.h"
#include "game/core/UnitCard.h"
#include "game/deck/SpawnedUnitData.h"

namespace game {

// The player's formation in the preference store: "countOfUnitsInDeck" units,
// unit i under "formationDeckUnit_<i>" (its card's key word) and
// "formationDeckPos_<i>" (x;z, 4 decimals). Loading never writes: a broken
// entry is skipped with a logged error and stays in the store untouched, so a
// later fix of the game can still read it.
class DeckLoader {
 public:
  static constexpr std::string_view CountSaveId = "countOfUnitsInDeck";
  static constexpr std::string_view UnitSaveIdPrefix = "formationDeckUnit_";
  static constexpr std::string_view PositionSaveIdPrefix = "formationDeckPos_";
  static constexpr int ClearedEntries = 50;
  // Four times the entries ClearDeckPresetPrefs clears, and far more than the
  // formation budget buys (30 gold, the cheapest card costs 2). A larger saved
  // count (a hand edit, a damaged store) would make every load walk that many
  // absent keys.
  static constexpr int MaxSavedUnits = 200;

  // Writes the count and every unit's key and position in list order, then flushes.
  static void SaveFormationDeck(const std::vector<SpawnedUnitData>& spawnedUnits);
  // The saved units in saved order, y = 0. Entries with no unit key, an unknown
  // unit or an unreadable position are skipped (logged); the rest load.
  static std::vector<SpawnedUnitData> GetFormationDeck();
  // One record per position of each preset entry, in entry then array order.
  static std::vector<SpawnedUnitData> GetFormationDeckFromPreset(const DeckPreset& preset);
  // Whether a formation was ever saved (an empty one counts).
  static bool HasSavedFormation();
  // The saved formation, or the settings' starter formation while none was ever saved.
  static std::vector<SpawnedUnitData> GetPlayerFormation();

  // The cards of the saved units in index order, duplicates kept; when none are
  // saved and the tutorials are done, the settings' start deck.
  static std::vector<UnitCardPtr> GetSavedDeck();
  // The older card-list form: count and unit keys only, positions untouched.
  static void SaveDeck(const std::vector<UnitCardPtr>& deck);
  // Deletes the count and the keys of indices 0..49, then flushes.
  static void ClearDeckPresetPrefs();

  // "x;z" with each rounded to 4 decimals, halves to even ("1.2346;-3").
  static std::string PositionToString(const engine::Vec3& position);
  // (x, 0, z) from "x;z"; none (logged) when either part is not a number.
  static std::optional<engine::Vec3> StringToPosition(std::string_view text);

  static std::string UnitSaveId(int index);
  static std::string PositionSaveId(int index);

 private:
  static int SavedCount();
  static UnitCardPtr FindCard(std::string_view unitNameKey);
  static std::optional<SpawnedUnitData> LoadEntry(int index);
};

}  // namespace game
