/*
 * Builds a GameSettings from a JSON document, field by field, so that one bad value costs little
 * more than itself. Load fetches the document and hands it to Parse, which fills the settings
 * through the small typed readers at the top. Order matters in Parse: cards come first, because
 * deck presets and card lists look them up by name, and presets come before the tutorial battles,
 * the start formation and the AI, which look those up in turn. Problems are logged and parsing
 * goes on.
 */
#include "game/core/GameSettingsParser.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using nlohmann::json;

void WrongType(std::string_view where, std::string_view key, std::string_view expected) {
  engine::Log::Error(fmt::format("Game settings: '{}.{}' should be {}; the default is kept", where, key, expected));
}

// Gives null both for a missing key and for an `object` that is not a record, so callers can pass
// a list element without checking it first. A key that holds a JSON null is not missing: the typed
// readers below report it as a wrong type.
const json* Field(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The Read overloads share one contract: an absent key leaves `out` untouched in silence, a wrong
// type leaves it untouched and is logged. The type of the member passed as `out` picks the
// overload, so changing a member's type also changes which JSON is accepted. Whole numbers pass
// here: 3 reads as 3.0.
void Read(const json& object, const char* key, float& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (v->is_number()) {
      out = v->get<float>();
    } else {
      WrongType(where, key, "a number");
    }
  }
}

// Stricter than the float reader: 3 passes, but 3.0 is parsed as a floating-point number and
// refused.
void Read(const json& object, const char* key, int& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (v->is_number_integer()) {
      out = v->get<int>();
    } else {
      WrongType(where, key, "an integer");
    }
  }
}

// Parsed integers count as unsigned when they have no minus sign, so -1 is refused as a mask; all
// 32 bits set is written 4294967295.
void Read(const json& object, const char* key, std::uint32_t& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (v->is_number_unsigned()) {
      out = v->get<std::uint32_t>();
    } else {
      WrongType(where, key, "a layer mask");
    }
  }
}

void Read(const json& object, const char* key, std::string& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (v->is_string()) {
      out = v->get<std::string>();
    } else {
      WrongType(where, key, "a text");
    }
  }
}

// Checks the size (both bounds inclusive) and the element types before anything is read, so
// callers can index and convert without the JSON library throwing on a type mismatch.
bool NumberArray(const json& v, std::size_t minSize, std::size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  for (const json& element : v) {
    if (!element.is_number()) return false;
  }
  return true;
}

// An alpha left out becomes 1, so [1, 0, 0] is opaque red. On failure `out` keeps its value, which
// ParseRecords relies on for its white fallback.
bool ReadColor(const json& v, engine::Color& out) {
  if (!NumberArray(v, 3, 4)) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
  return true;
}

void Read(const json& object, const char* key, engine::Color& out, std::string_view where) {
  if (const json* v = Field(object, key); v && !ReadColor(*v, out)) WrongType(where, key, "a colour [r, g, b(, a)]");
}

void Read(const json& object, const char* key, engine::Vec2& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (NumberArray(*v, 2, 2)) {
      out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    } else {
      WrongType(where, key, "a pair of numbers");
    }
  }
}

// Does not use NumberArray, because that would let fractions such as [0.5, 2] through.
void Read(const json& object, const char* key, AISettings::IntRange& out, std::string_view where) {
  if (const json* v = Field(object, key)) {
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number_integer() && (*v)[1].is_number_integer()) {
      out = {(*v)[0].get<int>(), (*v)[1].get<int>()};
    } else {
      WrongType(where, key, "a pair of integers");
    }
  }
}

// Leaves the logging to the caller, which knows the list the value came from.
bool ReadVec3(const json& v, engine::Vec3& out) {
  if (!NumberArray(v, 3, 3)) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

// Lets callers loop without a null check: an absent key gives an empty list in silence, a wrong
// type gives one after a log. The empty list is static because a reference is returned and an
// ordinary local would be gone by then. Otherwise the reference points into `object`, which must
// outlive its use.
const json& ArrayField(const json& object, const char* key, std::string_view where) {
  static const json empty = json::array();
  const json* v = Field(object, key);
  if (!v) return empty;
  if (!v->is_array()) {
    WrongType(where, key, "a list");
    return empty;
  }
  return *v;
}

// The same scheme for records. Reads on the empty record find no key, so a missing section leaves
// its defaults in place.
const json& ObjectField(const json& object, const char* key, std::string_view where) {
  static const json empty = json::object();
  const json* v = Field(object, key);
  if (!v) return empty;
  if (!v->is_object()) {
    WrongType(where, key, "a record");
    return empty;
  }
  return *v;
}

// Gives null only for a card left without a name, since the name is what decks and lists refer to.
// Another bad field costs just that field.
UnitCardPtr ParseCard(const json& object) {
  auto card = std::make_shared<UnitCard>();
  Read(object, "name", card->name, "Cards");
  if (card->name.empty()) {
    engine::Log::Error("Game settings: a card without a name is skipped");
    return nullptr;
  }
  // From here on messages carry the card's name, which is why the name is read first.
  const std::string where = "Cards." + card->name;
  Read(object, "cardBack", card->cardBack, where);
  Read(object, "cardBackGrey", card->cardBackGrey, where);
  Read(object, "unitNameKey", card->unitNameKey, where);
  Read(object, "summonDuration", card->summonDuration, where);
  Read(object, "defaultLevel", card->defaultLevel, where);
  Read(object, "unitName", card->unitName, where);
  Read(object, "unitDescription", card->unitDescription, where);
  Read(object, "unitDamageType", card->unitDamageType, where);
  Read(object, "amount", card->amount, where);
  // Must stand between the two reads. With defaultLevel 3 and no "level" the card gets 3; with
  // "level" 5 it gets 5.
  card->level = card->defaultLevel;
  Read(object, "level", card->level, where);
  // Only logged: the card is still returned and added.
  if (card->unitNameKey.empty())
    engine::Log::Error(fmt::format("Game settings: card '{}' has no unitNameKey", card->name));
  return card;
}

// Finds only cards already in AllCards. The result shares the card rather than copying it, so each
// list or preset naming it points at the same object.
UnitCardPtr CardByName(const GameSettings& settings, const json& name, std::string_view where) {
  if (!name.is_string()) {
    engine::Log::Error(fmt::format("Game settings: '{}' lists something that is not a card name", where));
    return nullptr;
  }
  UnitCardPtr card = settings.FindCard(name.get<std::string>());
  if (!card)
    engine::Log::Error(fmt::format("Game settings: '{}' names the unknown card '{}'", where, name.get<std::string>()));
  return card;
}

// Names that do not resolve are dropped, so the result can be shorter than the authored list;
// order and repeats are kept.
std::vector<UnitCardPtr> CardList(const GameSettings& settings, const json& root, const char* key) {
  std::vector<UnitCardPtr> cards;
  for (const json& name : ArrayField(root, key, "settings")) {
    if (UnitCardPtr card = CardByName(settings, name, key)) cards.push_back(std::move(card));
  }
  return cards;
}

// Errors stay local: an unknown card drops that unit entry, a bad position drops only that
// position, and the preset itself survives both.
DeckPresetPtr ParseDeckPreset(const GameSettings& settings, const json& object) {
  auto preset = std::make_shared<DeckPreset>();
  Read(object, "name", preset->name, "DeckPresets");
  if (preset->name.empty()) {
    engine::Log::Error("Game settings: a deck preset without a name is skipped");
    return nullptr;
  }
  const std::string where = "DeckPresets." + preset->name;
  Read(object, "levelRange", preset->levelRange, where);
  for (const json& unit : ArrayField(object, "units", where)) {
    DeckPreset::Entry entry;
    // A unit that is no record, or has no "card", passes a JSON null, which CardByName logs as not
    // a card name. The contains test must come first, because operator[] on a const object
    // requires the key to exist.
    entry.card = CardByName(settings, unit.is_object() && unit.contains("card") ? unit["card"] : json(), where);
    if (!entry.card) continue;
    for (const json& position : ArrayField(unit, "positions", where)) {
      engine::Vec3 p;
      if (ReadVec3(position, p)) {
        entry.positions.push_back(p);
      } else {
        WrongType(where, "positions", "a list of [x, y, z]");
      }
    }
    preset->spawnedUnitData.push_back(std::move(entry));
  }
  return preset;
}

// An absent key or an explicit null means no preset and is silent. A wrong type or an unknown name
// also gives null, but is logged.
DeckPresetPtr PresetByName(const GameSettings& settings, const json& root, const char* key) {
  const json* name = Field(root, key);
  if (!name || name->is_null()) return nullptr;
  if (name->is_string()) {
    for (const DeckPresetPtr& preset : settings.DeckPresets) {
      if (preset->name == name->get<std::string>()) return preset;
    }
  }
  engine::Log::Error(fmt::format("Game settings: '{}' names no known deck preset", key));
  return nullptr;
}

void ParseGlobal(const json& object, GlobalSettings& g) {
  constexpr std::string_view where = "Global";
  Read(object, "deathBodiesLifetime", g.deathBodiesLifetime, where);
  Read(object, "deathBodiesDownTransitionDuration", g.deathBodiesDownTransitionDuration, where);
  Read(object, "fallHeight", g.fallHeight, where);
  Read(object, "fallDuration", g.fallDuration, where);
  Read(object, "fallSpeedUpIncrease", g.fallSpeedUpIncrease, where);
  Read(object, "findMineFrequency", g.findMineFrequency, where);
  Read(object, "findEnemyFrequency", g.findEnemyFrequency, where);
  Read(object, "checkAttackRadiusFrequency", g.checkAttackRadiusFrequency, where);
  Read(object, "positionCheckFrequency", g.positionCheckFrequency, where);
  Read(object, "nearToBaseDistance", g.nearToBaseDistance, where);
  Read(object, "minerNearToBaseDistance", g.minerNearToBaseDistance, where);
  Read(object, "tooFarToBaseDistance", g.tooFarToBaseDistance, where);
  Read(object, "whatIsObstacleWhenSpawnUnit", g.whatIsObstacleWhenSpawnUnit, where);
  Read(object, "spawnVisualisationMaterial", g.spawnVisualisationMaterial, where);
  Read(object, "spawnVisualisationColor_canSpawn", g.spawnVisualisationColor_canSpawn, where);
  Read(object, "spawnVisualisationColor_cannotSpawn", g.spawnVisualisationColor_cannotSpawn, where);
  Read(object, "maxAttemptsForRandomSpawn", g.maxAttemptsForRandomSpawn, where);
}

void ParseHealthBars(const json& object, HealthBars& h) {
  constexpr std::string_view where = "healthContainer";
  Read(object, "levelIconHideAfter", h.levelIconHideAfter, where);
  Read(object, "hpBoxOffTime", h.hpBoxOffTime, where);
  Read(object, "hpBoxFillDuration", h.hpBoxFillDuration, where);
  Read(object, "hpBoxTemplate", h.hpBoxTemplate, where);
  Read(object, "DamageFiguresShowTime", h.DamageFiguresShowTime, where);
  Read(object, "DamageAlphaHideDuration", h.DamageAlphaHideDuration, where);
  Read(object, "DamageFiguresTemplate", h.DamageFiguresTemplate, where);
}

// Looks names up in settings.DeckPresets, so the presets must be parsed before this runs. A list
// element that is not a text matches nothing and ends in the same log as an unknown name.
void ParseAI(const GameSettings& settings, const json& object, AISettings& ai) {
  constexpr std::string_view where = "AI";
  for (const json& name : ArrayField(object, "BotDeckPresets", where)) {
    bool found = false;
    for (const DeckPresetPtr& preset : settings.DeckPresets) {
      // The loop goes on after a match, so two presets of the same name are both added, while
      // PresetByName takes the first.
      if (name.is_string() && preset->name == name.get<std::string>()) {
        ai.BotDeckPresets.push_back(preset);
        found = true;
      }
    }
    if (!found) engine::Log::Error("Game settings: 'AI.BotDeckPresets' names an unknown deck preset");
  }
  Read(object, "HowDiggersIsLow", ai.HowDiggersIsLow, where);
  Read(object, "HowCombatUnitsEnoughToAttack", ai.HowCombatUnitsEnoughToAttack, where);
  Read(object, "HowCombatUnitsIsLow", ai.HowCombatUnitsIsLow, where);
  Read(object, "MaxMines", ai.MaxMines, where);
  Read(object, "MinMines", ai.MinMines, where);
  Read(object, "TickDuration", ai.TickDuration, where);
  Read(object, "ChangeSpawnLinePeriodDuration", ai.ChangeSpawnLinePeriodDuration, where);
  Read(object, "AIHandlerTemplate", ai.AIHandlerTemplate, where);
  Read(object, "MinDeckSize", ai.MinDeckSize, where);
  Read(object, "MaxDeckSize", ai.MaxDeckSize, where);
  Read(object, "WinStreakToCreatePowerfulBot", ai.WinStreakToCreatePowerfulBot, where);
  Read(object, "PowerfulBotAdditionalLevelRange", ai.PowerfulBotAdditionalLevelRange, where);
  Read(object, "PowerfulBotUnitsAdditionalLevelRange", ai.PowerfulBotUnitsAdditionalLevelRange, where);
  Read(object, "AdditionalLevelRange", ai.AdditionalLevelRange, where);
  Read(object, "UnitsAdditionalLevelRange", ai.UnitsAdditionalLevelRange, where);
  Read(object, "nicknamesTextAsset", ai.nicknamesTextAsset, where);
}

// An element that is not a record still adds an entry with the default values, so the result is as
// long as the authored list.
std::vector<FormationSettings> ParseFormations(const json& root, const char* key) {
  std::vector<FormationSettings> list;
  for (const json& object : ArrayField(root, key, "settings")) {
    FormationSettings f;
    Read(object, "priorityValue", f.priorityValue, key);
    Read(object, "sizeInUnit", f.sizeInUnit, key);
    Read(object, "gapInRow", f.gapInRow, key);
    list.push_back(f);
  }
  return list;
}

// Collects the numbers in a local dictionary and hands them over in a single call. An entry that
// is not a number is left out, so its key is absent rather than 0. Without any parameters the
// result is still a table, not null.
std::shared_ptr<UnitsSettings> ParseParameterValues(const json& object) {
  auto table = std::make_shared<UnitsSettings>();
  ParameterDictionary parameters;
  for (const auto& [key, value] : ObjectField(object, "parameters", "ParameterValues").items()) {
    if (value.is_number()) {
      parameters.emplace(key, value.get<float>());
    } else {
      WrongType("ParameterValues.parameters", key, "a number");
    }
  }
  table->UpdateParameters(std::move(parameters));
  return table;
}

// Fills the remaining sections of `s` in place. Needs s.DeckPresets complete, because ParseAI
// resolves its bot decks there.
void ParseRecords(const json& root, GameSettings& s) {
  ParseHealthBars(ObjectField(root, "healthContainer", "settings"), s.healthContainer);
  s.GeneralFormationSettings = ParseFormations(root, "GeneralFormationSettings");
  s.MenuFormationSettings = ParseFormations(root, "MenuFormationSettings");
  ParseGlobal(ObjectField(root, "Global", "settings"), s.Global);
  for (const json& colour : ArrayField(root, "FactionColors", "settings")) {
    engine::Color c = engine::Color::White();
    // A bad colour still takes its place, as white, because the position in the list is the
    // FactionColor value. If the second of three is broken, Blue reads as white and Red stays at
    // index 2; skipping the entry would move Red to 1.
    if (!ReadColor(colour, c)) WrongType("settings", "FactionColors", "a list of colours [r, g, b(, a)]");
    s.factionColors.factionColorsSetter.push_back(c);
  }
  const json& fx = ObjectField(root, "VisualFX", "settings");
  Read(fx, "deathEffect", s.visualFX.deathEffect, "VisualFX");
  Read(fx, "spawnFX", s.visualFX.spawnFX, "VisualFX");
  ParseAI(s, ObjectField(root, "AI", "settings"), s.AI);
  const json& templates = ObjectField(root, "Templates", "settings");
  Read(templates, "ProgressBarCircle", s.Templates.ProgressBarCircle, "Templates");
  Read(templates, "LoadingCanvas", s.Templates.LoadingCanvas, "Templates");
  Read(templates, "LineSetterFlag", s.Templates.LineSetterFlag, "Templates");
  const json& scenes = ObjectField(root, "SceneNames", "settings");
  Read(scenes, "mainMenu", s.sceneNames.mainMenu, "SceneNames");
  Read(scenes, "firstTutorialScene", s.sceneNames.firstTutorialScene, "SceneNames");
  const json& ui = ObjectField(root, "UI", "settings");
  Read(ui, "DragCardOrScrollingTreshold", s.UI.DragCardOrScrollingTreshold, "UI");
  Read(ui, "DragCardOrScrollingAngle", s.UI.DragCardOrScrollingAngle, "UI");
  const json& sheet = ObjectField(root, "BalanceSheet", "settings");
  Read(sheet, "serviceAddress", s.BalanceSheet.serviceAddress, "BalanceSheet");
  Read(sheet, "GoogleSheetDocId", s.BalanceSheet.GoogleSheetDocId, "BalanceSheet");
  for (const json& level : ArrayField(root, "BattleLevels", "settings")) {
    LevelConfiguration config;
    Read(level, "icon", config.icon, "BattleLevels");
    Read(level, "sceneName", config.sceneName, "BattleLevels");
    s.BattleLevels.push_back(std::move(config));
  }
}

}  // namespace

// A missing document, or one whose root is not a record, is parsed as an empty record. The caller
// therefore gets a settings object rather than null, with no cards or presets and an empty
// parameter table.
std::shared_ptr<GameSettings> GameSettingsParser::Load(std::string_view path) {
  std::optional<json> root = engine::Resources::LoadJson(path);
  if (!root || !root->is_object()) {
    engine::Log::Error(fmt::format("Game settings '{}' are missing or unreadable; built-in defaults are used", path));
    return Parse(json::object());
  }
  return Parse(*root);
}

std::shared_ptr<GameSettings> GameSettingsParser::Parse(const json& root) {
  auto settings = std::make_shared<GameSettings>();
  for (const json& object : ArrayField(root, "Cards", "settings")) {
    if (UnitCardPtr card = ParseCard(object)) {
      // Checked before the card is added, so names in AllCards stay unique and a lookup by name
      // has one answer.
      if (settings->FindCard(card->name)) {
        engine::Log::Error(fmt::format("Game settings: card '{}' is defined twice; the first is kept", card->name));
        continue;
      }
      settings->AllCards.push_back(std::move(card));
    }
  }
  // Takes the settings built so far, since the units of a preset resolve against AllCards. Preset
  // names, unlike card names, are not checked for repeats.
  for (const json& object : ArrayField(root, "DeckPresets", "settings")) {
    if (DeckPresetPtr preset = ParseDeckPreset(*settings, object)) settings->DeckPresets.push_back(std::move(preset));
  }
  // These lists hold the same card objects as AllCards, which must be complete by now: a card
  // missing there is logged as unknown and left out.
  settings->FirstDropList = CardList(*settings, root, "FirstDropList");
  settings->UnitCards = CardList(*settings, root, "UnitCards");
  settings->startDeck = CardList(*settings, root, "startDeck");
  settings->tutorialBattle1 = PresetByName(*settings, root, "tutorialBattle1");
  settings->tutorialBattle2 = PresetByName(*settings, root, "tutorialBattle2");
  if (root.contains("startFormation")) settings->startFormation = PresetByName(*settings, root, "startFormation");
  settings->ParameterValues = ParseParameterValues(ObjectField(root, "ParameterValues", "settings"));
  // Comes last, when the deck presets that the AI section names are in place.
  ParseRecords(root, *settings);
  return settings;
}

}  // namespace game
