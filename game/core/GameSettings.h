#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "game/core/AISettings.h"
#include "game/core/BalanceSheetSettings.h"
#include "game/core/DeckPreset.h"
#include "game/core/FactionColors.h"
#include "game/core/FormationSettings.h"
#include "game/core/GlobalSettings.h"
#include "game/core/HealthBars.h"
#include "game/core/LevelConfiguration.h"
#include "game/core/SceneNames.h"
#include "game/core/TemplateObjects.h"
#include "game/core/UISettings.h"
#include "game/core/UnitCard.h"
#include "game/core/UnitsSettings.h"
#include "game/core/VisualFX.h"

namespace game {

class Faction;
class GameState;

// Every tunable of the game and the run-time references the subsystems share.
// Loaded from the asset "GameSettings/DefaultGameSettings"; the game works on the
// private copy that SettingsLoader::GetSettings() holds. A copy shares the
// sub-assets (parameter table, cards, deck presets) with the stored settings.
class GameSettings : public engine::RefTarget {
 public:
  HealthBars healthContainer;
  std::vector<UnitCardPtr> FirstDropList;      // granted on the first start; the first chest
  std::vector<engine::Ref<Faction>> Factions;  // run time: the live factions, player first
  std::vector<FormationSettings> GeneralFormationSettings;
  std::vector<FormationSettings> MenuFormationSettings;
  GlobalSettings Global;
  FactionColors factionColors;
  VisualFX visualFX;
  AISettings AI;
  std::shared_ptr<UnitsSettings> ParameterValues;
  TemplateObjects Templates;
  engine::Ref<GameState> gameState;    // run time: the match state of the current scene
  std::vector<UnitCardPtr> UnitCards;  // every collectable card
  SceneNames sceneNames;
  std::vector<UnitCardPtr> startDeck;  // the deck used while none is saved
  UISettings UI;
  DeckPresetPtr tutorialBattle1;
  DeckPresetPtr tutorialBattle2;
  DeckPresetPtr startFormation;  // the player's formation while none is saved

  // Authoring data beyond the fields above.
  std::vector<UnitCardPtr> AllCards;  // every card asset, collectable or not (king, main building, mine)
  std::vector<DeckPresetPtr> DeckPresets;
  std::vector<LevelConfiguration> BattleLevels;  // the maps of the level roulette
  BalanceSheetSettings BalanceSheet;

  // The card asset with this name, or none.
  UnitCardPtr FindCard(std::string_view assetName) const;

  // The stored tutorial stage: 0 first battle due, 1 menu tutorial due, -1 done.
  // Read from the preference store on every call.
  static int TutorialStage();
  static bool IsFirstBattleTutorial() { return TutorialStage() == 0; }
  static bool IsTutorialMenuStage() { return TutorialStage() == 1; }
  static bool TutorialDisabled() { return TutorialStage() == -1; }
};

}  // namespace game
