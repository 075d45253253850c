#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/UnitCard.h"
#include "game/match/Faction.h"
#include "game/match/FactionUnit.h"

namespace game {

class Behaviour;
class Faction;
class UnitEffectsLayer;
class UnitFollowTransformHandler;
class UnitHealth;
class UnitSideFormer;

// The hub of a unit object: knows its parts, its faction, its card and its
// kind's key word. Object layout: pool root -> unit object (this) -> children
// (side former, model, follow handler...). Pooled and reused across lives.
class Unit : public FactionUnit {
 public:
  // References into the same unit object, set by the template.
  engine::Ref<UnitHealth> health;
  engine::Ref<Behaviour> behaviour;
  engine::Ref<UnitSideFormer> sideFormer;
  engine::Ref<engine::Transform> model;
  engine::Ref<UnitEffectsLayer> effectsLayer;
  engine::Ref<UnitFollowTransformHandler> followHandler;
  std::string unitKeyWord;
  engine::Ref<engine::GameObject> spawnVisualizationModel;
  engine::Event<> OnUnitSpawned;

  engine::Transform* Model() const { return model.Get(); }
  UnitSideFormer* SideFormer() const { return sideFormer.Get(); }
  UnitEffectsLayer* Effects() const { return effectsLayer.Get(); }
  UnitHealth* Health() const { return health.Get(); }
  Behaviour* GetBehaviour() const { return behaviour.Get(); }
  UnitFollowTransformHandler* FollowHandler() const { return followHandler.Get(); }
  engine::GameObject* SpawnVisualizationModelGO() const { return spawnVisualizationModel.Get(); }
  const std::string& UnitKeyWord() const { return unitKeyWord; }
  void SetUnitKeyWord(std::string key) { unitKeyWord = std::move(key); }

  Faction* GetFaction() const { return m_faction.Get(); }
  void SetFaction(Faction* faction) { m_faction = faction; }
  const UnitCardPtr& CardReference() const { return m_cardReference; }
  void SetCardReference(UnitCardPtr card) { m_cardReference = std::move(card); }

  // (Re)initialises the unit for a new life; the faction must already be set.
  void InitializeUnit(UnitCardPtr card);
  // Returns the unit's root object to its pool at once.
  void Despawn();

  void OnStrategyAttack() override;
  void OnDefenceAttack() override;
  void OnDisable() override;

 private:
  void PassSpawnRotationToModel();

  engine::Ref<Faction> m_faction;
  UnitCardPtr m_cardReference;
  // The model's rotation as the template made it, so a reused body spawned
  // unrotated faces the way it was authored, not the way its last life ended.
  engine::Quat m_authoredModelRotation;
  bool m_modelRotationKnown = false;
};

}  // namespace game
