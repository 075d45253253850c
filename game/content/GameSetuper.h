#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/DeckPreset.h"
#include "game/match/Faction.h"
#include "game/match/GameMode.h"

namespace game {

class GameSettings;
class GameState;
class SidesHandler;

// Wires a battle scene into the shared settings when it wakes: the scene's
// match state, its factions (players first, then bots; a faction's ID is its
// index), their controller objects, enemies, layers, decks and gold rate, the
// bot, the sides and the unit pools. When it first runs it raises
// LoadFinished, which starts the camera's opening.
//
// Owns the scene's factions and its GameState. Create its object before any
// hand-placed king or main building of the scene, so that the factions are
// published when those wake (see game/content/BattleBases.h).
class GameSetuper : public engine::Component {
 public:
  static constexpr std::string_view GoldGain = "_goldGain";
  // A copy of isTutorial for readers without a reference (the battle camera).
  static inline bool IsTutorial = false;

  GameMode currentMode = GameMode::KingsMode;
  bool enableAI = true;
  bool autoResultOption = true;
  bool isTutorial = false;
  engine::Ref<SidesHandler> sides;  // none: the scene's SidesHandler instance, made if missing
  std::unique_ptr<Faction> neutral;
  std::vector<std::unique_ptr<Faction>> players;  // element 0 is the local player
  std::vector<std::unique_ptr<Faction>> bots;
  engine::Ref<engine::Transform> leftControllerRoot;   // the player's controller object
  engine::Ref<engine::Transform> rightControllerRoot;  // the bot's controller object
  engine::Ref<engine::Transform> leftMainBuilding;     // the player's king or main building
  engine::Ref<engine::Transform> rightMainBuilding;    // the bot's
  engine::Ref<engine::Transform> mainPlane;
  engine::Ref<engine::Component> formationBuildSpawner;  // optional

  // The bot's deck preset, as the bot creation chose it.
  const DeckPresetPtr& BotDeckPreset() const { return botDeckPreset; }
  GameState* State() const { return m_gameState.get(); }

  GameSetuper();
  ~GameSetuper() override;

  static std::string PlayerControllerName(int factionIndex);
  static std::string BotControllerName(int botIndex);

  void Awake() override;
  void Start() override;

 private:
  void CreateGameState();
  void UseTutorialDeckIfDue();
  void PreparePlayerDeck();
  void PublishFactions();
  void InitializePlayer(int index);
  void InitializeBot(int index);
  void InitializeController(engine::Transform* controller, Faction& faction, const std::string& name);
  void InitializeSides();
  // The creatures' faction: an enemy of every army and every army its enemy.
  void InitializeNeutral();
  void SetGoldRate();
  void AddAutoResult();

  engine::Ref<GameSettings> settings;
  DeckPresetPtr botDeckPreset;
  std::unique_ptr<GameState> m_gameState;
};

}  // namespace game
