#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Faction;
class FormationBuildSpawner;
class GameSettings;
class GameState;
class UIFormationBuildGoldChecker;
class UiPlayerCards;

// Wires the menu scene into the shared settings when it wakes: its match state
// (MainMenu), the single player faction, the menu formation, the deck screen
// and the formation building, which places the saved formation on the field.
// When it first runs it raises LoadFinished. While it lives, the formation is
// saved also when the app is about to quit or be hidden, so a placement is
// never lost with the app.
class MenuSetuper : public engine::Component {
 public:
  static constexpr const char* ControllerName = "Player";

  std::unique_ptr<Faction> player;
  engine::Ref<UiPlayerCards> playerCards;
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> mainPlane;
  engine::Ref<engine::GameObject> menuTutorial;  // the menu tutorial's object; none until it exists
  engine::Ref<FormationBuildSpawner> formationBuildSpawner;
  engine::Ref<UIFormationBuildGoldChecker> goldChecker;

  MenuSetuper();
  ~MenuSetuper() override;

  GameState* State() const { return m_gameState.get(); }
  // Summons one battle unit per card of the saved deck into the older hand.
  void SpawnDeckUnits();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializePlayer();
  void InitializeController(engine::Transform& controller);
  void PreloadOwnedUnits();
  void SaveFormation();

  engine::Ref<GameSettings> settings;
  std::unique_ptr<GameState> m_gameState;
  engine::EventConnection m_pausing;
};

}  // namespace game
