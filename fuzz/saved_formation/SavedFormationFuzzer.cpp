// The player's saved deck and formation as a hand edit or a half-written store
// may leave it, through the loader the deck screen and the battle set-up use.
//
// Input, one value per line: the unit count (stored as an integer when it reads
// as one, else as text, the wrong type), then for unit i its card key word and
// its "x;z" position text. Lines the input runs out of are keys never saved.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/common/FuzzScratch.h"
#include "fuzz/common/SqliteArena.h"
#include "fuzz/common/SqliteLocalVfs.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void StoreInput(engine::PreferenceStore& store, const std::vector<std::string_view>& lines) {
  store.DeleteAll();
  if (lines.empty()) return;
  const std::string_view countText = lines[0];
  int count = 0;
  const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
  if (error == std::errc() && end == countText.data() + countText.size()) {
    store.SetInt(game::DeckLoader::CountSaveId, count);
  } else {
    store.SetString(game::DeckLoader::CountSaveId, countText);
  }
  for (std::size_t line = 1; line < lines.size(); ++line) {
    const int index = static_cast<int>((line - 1) / 2);
    const bool unitKey = (line - 1) % 2 == 0;
    store.SetString(unitKey ? game::DeckLoader::UnitSaveId(index) : game::DeckLoader::PositionSaveId(index),
                    lines[line]);
  }
}

// Loaded units have a card and a finite position on the ground, and there are
// never more of them than the store claims.
void CheckLoaded(const std::vector<game::SpawnedUnitData>& units, std::size_t claimed) {
  if (units.size() > claimed) std::abort();
  for (const game::SpawnedUnitData& unit : units) {
    if (!unit.UnitCard || unit.LocalPosition.y != 0.f) std::abort();
    if (!std::isfinite(unit.LocalPosition.x) || !std::isfinite(unit.LocalPosition.z)) std::abort();
  }
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f + 1e-6f * std::fabs(a); }

// What loads, saved again, loads back the same units in the same order.
void CheckRoundTrip(const std::vector<game::SpawnedUnitData>& units) {
  game::DeckLoader::SaveFormationDeck(units);
  const std::vector<game::SpawnedUnitData> again = game::DeckLoader::GetFormationDeck();
  if (again.size() != units.size()) std::abort();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (again[i].UnitCard != units[i].UnitCard) std::abort();
    if (!Near(again[i].LocalPosition.x, units[i].LocalPosition.x) ||
        !Near(again[i].LocalPosition.z, units[i].LocalPosition.z)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SqliteArena::Install();
  fuzz::SqliteLocalVfs::Install();
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  game::SettingsLoader::GetSettings();
  engine::PreferenceStore::OpenShared(fuzz::FuzzScratch::Root() / "formation.sqlite");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  StoreInput(store, Lines(fuzz::AsText(data, size)));
  const int claimed = std::max(0, store.GetInt(game::DeckLoader::CountSaveId, 0));

  const std::vector<game::SpawnedUnitData> units = game::DeckLoader::GetFormationDeck();
  CheckLoaded(units, static_cast<std::size_t>(claimed));
  for (const game::UnitCardPtr& card : game::DeckLoader::GetSavedDeck()) {
    if (!card) std::abort();
  }
  if (!units.empty()) CheckRoundTrip(units);  // saving nothing checks nothing, and costs a commit
  // Nothing of this input stays in memory: libFuzzer reads a run that keeps
  // allocations as a possible leak and runs it again to find out.
  store.DeleteAll();
  return 0;
}
