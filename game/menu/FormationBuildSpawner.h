#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"
#include <functional>
#include "game/deck/SpawnedUnitData.h"

namespace engine {
class ObjectPool;
}

namespace game {

class Faction;
class ModelSpawnChecker;
class SpawnedUnit;

// Builds the placement ghosts and the still menu units of the formation field
// and, in battle, spawns both sides' opening formations. Ghosts and menu units
// are figures only: no movement, behaviour or health, so the menu field costs
// nothing per frame. Menu units stand on layer 30 with a capsule of their
// unit's size, which is what the next ghost's test sees.
class FormationBuildSpawner : public engine::Component {
 public:
  engine::Ref<engine::Transform> playerPlane;  // where the player's formation root stands
  engine::Ref<engine::Transform> botPlane;     // the bot's
  // Puts the card's figure on a menu unit (in the player's colour) or on a
  // ghost (uncoloured, so its tint reads plainly); the scene's content draws units.
  std::function<void(engine::GameObject& object, const UnitCard& card, bool ghost)> addFigure;

  // While set, battles spawn this as the player's formation instead of the
  // saved one (the simulator's chosen formation); nothing is written.
  static std::optional<std::vector<SpawnedUnitData>>& PlayerFormationOverride();
  // What the next battle spawns for the player: the override, the saved formation, or the starter one.
  static std::vector<SpawnedUnitData> PlayerFormation();

  void InitializeMainMenuMode();
  void InitializeBattleMode();
  // Spawns the player's formation (saved, or the starter one) as battle units;
  // start gold = the global maximum less its cost. Units past the budget are
  // cut (logged), as the menu's loader cuts them.
  void SpawnPlayerUnits();
  // The bot's deck preset (the player's formation while the bot mirrors the
  // player), each position given a half turn onto the bot's side.
  void SpawnBotUnits();

  // The card's ghost, built on first request; always returned inactive.
  ModelSpawnChecker* GetModel(const UnitCardPtr& card);
  void CreateModels(const std::vector<UnitCardPtr>& unitCards);
  // A menu unit of the card where the model stands (inactive until the caller shows it).
  SpawnedUnit* SpawnUnitByModel(ModelSpawnChecker& model, const UnitCardPtr& unitCard);
  // A shown menu unit at the local position under the player's root.
  SpawnedUnit* SpawnUnitByCard(const UnitCardPtr& card, engine::Vec3 localSpawnPosition);
  // Back to its pool.
  static void ReturnUnit(SpawnedUnit& unit);

  engine::Transform* PlayerUnitsRoot() const { return m_playerSpawnedUnitsRoot.Get(); }
  engine::Transform* BotUnitsRoot() const { return m_botSpawnedUnitsRoot.Get(); }
  int FormationCost(int side) const { return m_formationCost[side == 0 ? 0 : 1]; }

 private:
  struct UnitSize {
    float radius = 0.5f;
    float height = 2.f;
  };
  void CreateRoots();
  static UnitSize MeasureUnit(const UnitCard& card);
  engine::ObjectPool* MenuUnitPool(const UnitCardPtr& card, const ModelSpawnChecker& model);
  int SpawnFormation(const std::vector<SpawnedUnitData>& units, Faction& faction, engine::Transform& root,
                     bool halfTurn);
  // The player's formation less the units past the budget (logged).
  std::vector<SpawnedUnitData> PlayerFormationWithinBudget() const;
  static void SetStartGold(Faction& faction, int formationCost);

  engine::Ref<engine::Transform> m_modelRoot;
  engine::Ref<engine::Transform> m_playerSpawnedUnitsRoot;
  engine::Ref<engine::Transform> m_botSpawnedUnitsRoot;
  std::map<const UnitCard*, engine::Ref<ModelSpawnChecker>> m_models;
  std::map<const UnitCard*, engine::Ref<engine::ObjectPool>> m_menuSpawnedUnitsTemplates;
  int m_formationCost[2] = {0, 0};
};

}  // namespace game
