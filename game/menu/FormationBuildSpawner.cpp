/*
 * Turns formation data into objects under three roots and keeps the ghosts and pools it builds per
 * card for reuse. In the menu a card leads to a ghost, the ghost's measured size to a pool of
 * still units, and a placed unit is taken from that pool. In battle each side's list is spawned as
 * battle units, its cost is summed, and what remains of the gold limit becomes that faction's
 * starting gold. The roots have to exist first, so both initializers and the ghost lookup create
 * them on demand.
 */
#include "game/menu/FormationBuildSpawner.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/pool/ObjectPool.h"
#include "game/ai/AISetuper.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalConstants.h"
#include "game/match/PoolInitializer.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationArea.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UiPlayerCards.h"
#include "game/spawning/ModelSpawnChecker.h"
#include "game/spawning/UnitCardSpawner.h"

namespace game {
namespace {

constexpr engine::Vec3 kLift{0.f, 0.01f, 0.f};

engine::Transform& CreateRoot(engine::Transform& parent, const char* name, const engine::Transform* at) {
  engine::GameObject& root = engine::GameObject::Create(name, &parent);
  if (at) root.GetTransform().SetPosition(at->Position());
  return root.GetTransform();
}

// Index 0 is the player's side and 1 the bot's; a missing faction gives null, and the callers skip
// that side.
Faction* FactionAt(std::size_t index) {
  const auto& factions = SettingsLoader::GetSettings().Factions;
  return index < factions.size() ? factions[index].Get() : nullptr;
}

}  // namespace

std::optional<std::vector<SpawnedUnitData>>& FormationBuildSpawner::PlayerFormationOverride() {
  static std::optional<std::vector<SpawnedUnitData>> formation;
  return formation;
}

std::vector<SpawnedUnitData> FormationBuildSpawner::PlayerFormation() {
  if (const auto& chosen = PlayerFormationOverride()) return *chosen;
  return FormationArea::KeepInside(DeckLoader::GetPlayerFormation());
}

void FormationBuildSpawner::CreateRoots() {
  // Several entry points call this, so the first root stands for all three; creating them again
  // would leave earlier ghosts and units under roots no longer referred to.
  if (m_modelRoot) return;
  engine::Transform& self = GetTransform();
  m_modelRoot = CreateRoot(self, "Models", playerPlane.Get());
  m_playerSpawnedUnitsRoot = CreateRoot(self, "Player Units", playerPlane.Get());
  m_botSpawnedUnitsRoot = CreateRoot(self, "Bot Units", botPlane.Get());
}

void FormationBuildSpawner::InitializeMainMenuMode() {
  CreateRoots();
  std::vector<UnitCardPtr> unlocked;
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().UnitCards) {
    if (card && card->IsUnlocked()) unlocked.push_back(card);
  }
  CreateModels(unlocked);
  // Every template exists before the first drag, so a drop never waits on one.
  for (const UnitCardPtr& card : unlocked) {
    if (ModelSpawnChecker* model = GetModel(card)) MenuUnitPool(card, *model);
  }
  if (UiPlayerCards* cards = UiPlayerCards::Instance()) cards->LoadAndSpawnFromFormationData(*m_playerSpawnedUnitsRoot);
}

void FormationBuildSpawner::InitializeBattleMode() {
  CreateRoots();
  // Ghosts of every card either side may summon, ready before the first drag.
  for (std::size_t side = 0; side < 2; ++side) {
    if (const Faction* faction = FactionAt(side)) CreateModels(faction->deck);
  }
  SpawnPlayerUnits();
  SpawnBotUnits();
  engine::Log::Info(fmt::format("Battle formations: the player's costs {}, the bot's {}", m_formationCost[0],
                                m_formationCost[1]));
}

void FormationBuildSpawner::SpawnPlayerUnits() {
  Faction* player = FactionAt(0);
  if (!player) return;
  m_formationCost[0] = SpawnFormation(PlayerFormationWithinBudget(), *player, *m_playerSpawnedUnitsRoot, false);
  SetStartGold(*player, m_formationCost[0]);
}

// Keeps the leading run of units that fits and drops everything from the first one that doesn't,
// even if a cheaper one follows. With a limit of 10 and prices 4, 5, 3 and 1, the first two stay
// at a cost of 9 and the 1 is not tried.
std::vector<SpawnedUnitData> FormationBuildSpawner::PlayerFormationWithinBudget() const {
  std::vector<SpawnedUnitData> units = PlayerFormation();
  int cost = 0;
  std::size_t kept = 0;
  for (; kept < units.size(); ++kept) {
    // An entry without a card costs nothing here and stays in the list; SpawnFormation skips it
    // later.
    const int price = units[kept].UnitCard ? units[kept].UnitCard->Cost() : 0;
    if (cost + price > SettingsLoader::GetSettings().Global.MaxGold()) {
      engine::Log::Error("Cant spawn more units from prefs because gold is over", &GetGameObject());
      break;
    }
    cost += price;
  }
  units.resize(kept);
  return units;
}

void FormationBuildSpawner::SpawnBotUnits() {
  Faction* bot = FactionAt(1);
  if (!bot) return;
  const DeckPresetPtr& preset = SettingsLoader::GetSettings().AI.BotDeckPreset;
  std::vector<SpawnedUnitData> units;
  // Mirroring goes before the preset. With neither, the list is empty and costs 0, so the bot
  // starts with the full gold.
  if (AISetuper::MirrorsPlayer()) {
    units = PlayerFormationWithinBudget();  // the same units, cards and levels as the player's
  } else if (preset) {
    units = DeckLoader::GetFormationDeckFromPreset(*preset);
  }
  m_formationCost[1] = SpawnFormation(units, *bot, *m_botSpawnedUnitsRoot, true);
  SetStartGold(*bot, m_formationCost[1]);
}

int FormationBuildSpawner::SpawnFormation(const std::vector<SpawnedUnitData>& units, Faction& faction,
                                          engine::Transform& root, bool halfTurn) {
  int cost = 0;
  for (const SpawnedUnitData& unit : units) {
    if (!unit.UnitCard) continue;
    engine::Vec3 local = unit.LocalPosition;
    // The maps are alike under a half turn, so the far side's army stands turned
    // with them: a unit on its own left flank meets the same ground as the player's.
    if (halfTurn) local = {-local.x, local.y, -local.z};
    UnitCardSpawner::SpawnToLocalPos(unit.UnitCard, faction, root, local);
    cost += unit.UnitCard->Cost();
  }
  return cost;
}

void FormationBuildSpawner::SetStartGold(Faction& faction, int formationCost) {
  const int maxGold = SettingsLoader::GetSettings().Global.MaxGold();
  // Floored at zero for a formation that costs the limit or more: with 100, a cost of 70 leaves 30
  // and 120 leaves 0.
  faction.StartGold = formationCost < maxGold ? maxGold - formationCost : 0;
}

// Reads the size from a throwaway inactive copy of the unit's template, so ghosts and menu units
// match its body. Without a template or a character collider the defaults of 0.5 and 2 stand.
FormationBuildSpawner::UnitSize FormationBuildSpawner::MeasureUnit(const UnitCard& card) {
  UnitSize size;
  std::shared_ptr<const engine::Template> tmpl = PoolInitializer::LoadUnitTemplate(card);
  if (!tmpl) return size;
  engine::GameObject& probe = engine::GameObject::InstantiateInactive(*tmpl);
  if (const auto* body = probe.GetComponentInChildren<engine::CharacterCollider>(true)) {
    size.radius = body->Radius();
    size.height = body->Height();
  }
  engine::GameObject::Destroy(probe);
  return size;
}

void FormationBuildSpawner::CreateModels(const std::vector<UnitCardPtr>& unitCards) {
  for (const UnitCardPtr& card : unitCards) GetModel(card);
}

ModelSpawnChecker* FormationBuildSpawner::GetModel(const UnitCardPtr& card) {
  if (!card) return nullptr;
  CreateRoots();
  // A ghost whose reference is empty is built anew. A reused one is hidden first, so asking again
  // for a card whose ghost is on show takes it out of view.
  if (auto it = m_models.find(card.get()); it != m_models.end() && it->second) {
    it->second->Hide();
    return it->second.Get();
  }
  const UnitSize size = MeasureUnit(*card);
  engine::GameObject& object = engine::GameObject::Create("Model_" + card->unitNameKey, m_modelRoot.Get());
  if (addFigure) addFigure(object, *card, true);
  auto& model = object.AddComponent<ModelSpawnChecker>();
  model.Initialize(size.radius, size.height);
  model.Hide();
  m_models[card.get()] = model;
  return &model;
}

// One pool per card, made on the first request with that ghost's size; later calls return it
// whatever model they pass.
engine::ObjectPool* FormationBuildSpawner::MenuUnitPool(const UnitCardPtr& card, const ModelSpawnChecker& model) {
  if (auto it = m_menuSpawnedUnitsTemplates.find(card.get()); it != m_menuSpawnedUnitsTemplates.end() && it->second) {
    return it->second.Get();
  }
  const float radius = model.Radius();
  const float height = model.Height();
  // The build function outlives this call, so it holds copies of the card pointer and the figure
  // callback. Setting addFigure afterwards does not change pools already made.
  const UnitCardPtr kept = card;
  const auto figure = addFigure;
  auto tmpl = std::make_shared<engine::Template>();
  tmpl->path = "MenuUnit_" + card->unitNameKey;
  tmpl->build = [kept, figure, radius, height](engine::GameObject& root) {
    root.SetName("MenuUnit_" + kept->unitNameKey);
    root.SetLayer(GlobalConstants::layer_Faction1);
    if (figure) figure(root, *kept, false);
    // The centre sits at half the height so that the capsule starts at the unit's feet: a height
    // of 2 puts it at 1.
    root.AddComponent<engine::CapsuleCollider>(radius, height, engine::Vec3{0.f, height * 0.5f, 0.f});
    root.AddComponent<SpawnedUnit>();
  };
  engine::GameObject& poolObject = engine::GameObject::Create("Pool " + tmpl->path, m_playerSpawnedUnitsRoot.Get());
  auto& pool = poolObject.AddComponent<engine::ObjectPool>();
  pool.SetTemplate(std::move(tmpl));
  pool.SetPreloadCount(1);
  pool.Preload();
  m_menuSpawnedUnitsTemplates[card.get()] = pool;
  return &pool;
}

SpawnedUnit* FormationBuildSpawner::SpawnUnitByModel(ModelSpawnChecker& model, const UnitCardPtr& unitCard) {
  engine::ObjectPool* pool = MenuUnitPool(unitCard, model);
  if (!pool) return nullptr;
  const engine::Transform& at = model.GetTransform();
  engine::GameObject* instance = pool->Spawn(at.Position(), at.Rotation());
  if (!instance) return nullptr;
  instance->GetTransform().SetParent(m_playerSpawnedUnitsRoot.Get(), true);
  auto* unit = instance->GetComponent<SpawnedUnit>();
  if (unit) unit->Initialize(unitCard);
  return unit;
}

SpawnedUnit* FormationBuildSpawner::SpawnUnitByCard(const UnitCardPtr& card, engine::Vec3 localSpawnPosition) {
  // The ghost is needed even without a drag, since it gives the pool its size and the unit its
  // rotation; its position is replaced below.
  ModelSpawnChecker* model = GetModel(card);
  if (!model) return nullptr;
  SpawnedUnit* unit = SpawnUnitByModel(*model, card);
  if (!unit) return nullptr;
  unit->GetGameObject().SetActive(true);
  unit->GetTransform().SetLocalPosition(localSpawnPosition + kLift);
  return unit;
}

void FormationBuildSpawner::ReturnUnit(SpawnedUnit& unit) {
  // A unit that no pool takes back is destroyed, so it can't stay on the field.
  if (!engine::ObjectPool::DespawnToOwner(unit.GetGameObject())) engine::GameObject::Destroy(unit.GetGameObject());
}

}  // namespace game
