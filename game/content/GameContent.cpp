/*
 * Gathers the start-up calls a host needs before it loads a scene: one registers the scenes and
 * templates, the other fills the balance table when nothing has filled it yet. The two are
 * independent of each other here; registration does not load the table.
 */
#include "game/content/GameContent.h"

#include "engine/core/GameObject.h"
#include "game/core/CsvDownloader.h"
#include "game/core/SettingsLoader.h"

#include "game/content/ArenaScene.h"
#include "game/content/AttackEffectTemplates.h"
#include "game/content/BattleHudPreviewScene.h"
#include "game/content/RewardPreviewScene.h"
#include "game/content/BattleMaps.h"
#include "game/content/BotHandlerTemplate.h"
#include "game/content/DamageFigureTemplate.h"
#include "game/content/HealthBarTemplate.h"
#include "game/content/LineSetterFlagTemplate.h"
#include "game/content/LoadingCanvasTemplate.h"
#include "game/content/MainMenuScene.h"
#include "game/content/ProgressBarCircleTemplate.h"
#include "game/content/StartupScene.h"
#include "game/content/TutorialMap1Scene.h"
#include "game/content/UnitAnimations.h"
#include "game/content/UnitGalleryScene.h"
#include "game/content/UnitTemplates.h"

namespace game {

void RegisterGameContent() {
  RegisterLoadingCanvasTemplate();
  RegisterStartupScene();
  RegisterMainMenuScene();
  RegisterTutorialMap1Scene();
  RegisterArenaScene();
  RegisterBattleMaps();
  RegisterHealthBarTemplate();
  RegisterDamageFigureTemplate();
  RegisterAttackEffectTemplates();
  RegisterUnitTemplates();
  RegisterUnitAnimations();
  RegisterUnitGalleryScene();
  RegisterBotHandlerTemplate();
  RegisterLineSetterFlagTemplate();
  RegisterProgressBarCircleTemplate();
  RegisterBattleHudPreviewScene();
  RegisterRewardPreviewScenes();
}

// A table with any values is left alone, so a second call costs only the count. Otherwise a
// throwaway object carries the downloader, and since it is destroyed right after the component is
// added, the loading must be finished by the time AddComponent returns. A load that leaves the
// table empty is tried again on the next call.
void EnsureBalanceTable() {
  if (SettingsLoader::Parameters().Count() > 0) return;
  engine::GameObject& loader = engine::GameObject::Create("Csv Loader");
  loader.AddComponent<CsvDownloader>();
  engine::GameObject::Destroy(loader);
}

}  // namespace game
