/*
 * Both ways onto a side end in SetSide: SetSideUntarget takes the first faction of the settings,
 * while a hand-placed unit chooses one by index in Awake and afterwards receives its own card.
 * SetSide overwrites factionIndex with the faction's ID, so the list position requested in the
 * scene is gone once it has run.
 */
#include "game/units/UnitSideFormer.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/BaseColorSideFormer.h"
#include "game/units/Unit.h"

namespace game {
namespace {

Faction* FirstFaction(const GameSettings& settings) {
  return settings.Factions.empty() ? nullptr : settings.Factions.front().Get();
}

}  // namespace

int UnitSideFormer::LayerOf(const Faction& faction) {
  if (faction.ID == -1) return 0;
  if (faction.Layer == 0) {
    engine::Log::Error(fmt::format("Faction {} has no layer; its units go on layer 0", faction.ID));
    return 0;
  }
  // bit_width is one more than the position of the highest set bit: mask 8 has width 4, which
  // gives layer 3. A zero mask would give -1, so it is turned away above.
  return std::bit_width(faction.Layer) - 1;
}

void UnitSideFormer::SetSide(Faction& faction) {
  Unit* target = unit.Get();
  if (!target) {
    engine::Log::Error("unit reference missed", &GetGameObject());
    return;
  }
  target->SetFaction(&faction);
  factionIndex = faction.ID;
  const int layer = LayerOf(faction);
  if (engine::Transform* parent = GetTransform().Parent()) {
    parent->GetGameObject().SetLayer(layer);
    if (engine::Transform* grandparent = parent->Parent()) grandparent->GetGameObject().SetLayer(layer);
  }
  if (BaseColorSideFormer* colors = colorSideFormer.Get()) colors->SetColorSide(factionIndex);
}

void UnitSideFormer::SetSideUntarget() {
  factionIndex = -1;
  // Falls back on the loader because settings stays unset until Awake has run.
  GameSettings& s = settings ? *settings : SettingsLoader::GetSettings();
  if (Faction* first = FirstFaction(s)) {
    SetSide(*first);
  } else {
    engine::Log::Error("No faction to put the unit on: the settings list none", &GetGameObject());
  }
}

void UnitSideFormer::Awake() {
  settings = SettingsLoader::GetSettings();
  if (customSetup) SetUpCustomUnit();
}

Faction* UnitSideFormer::ChooseCustomFaction() {
  const auto& factions = settings->Factions;
  const int count = static_cast<int>(factions.size());
  if (factionIndex >= count || factionIndex < -1) {
    engine::Log::Error("Custom index is greater than the number of factions set in GameSetuper", &GetGameObject());
    // Resetting to -1 makes the next check pick the first faction: with two factions, an index of
    // 2 or -2 ends up there.
    factionIndex = -1;
  }
  if (factionIndex == -1) return FirstFaction(*settings);
  return factions[static_cast<std::size_t>(factionIndex)].Get();
}

void UnitSideFormer::SetUpCustomUnit() {
  Faction* faction = ChooseCustomFaction();
  if (!faction) {
    engine::Log::Error("Hand-placed unit has no faction to join: no factions are set", &GetGameObject());
    return;
  }
  SetSide(*faction);
  Unit* target = unit.Get();
  if (!target) return;  // SetSide has reported it
  if (!cardReference) {
    engine::Log::Error("Hand-placed unit has no card", &GetGameObject());
    return;
  }
  // The level is written to a copy, so the card behind cardReference keeps its own.
  auto copy = std::make_shared<UnitCard>(*cardReference);
  copy->level = unitLevel;
  target->InitializeUnit(std::move(copy));
}

}  // namespace game
