/*
 * Adds the systems that battles and menus run on to an engine. Input, tweens, physics and
 * navigation are added only when absent, so a host can install its own first and keep it.
 */
#include "game/content/GameSystems.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/content/BattleMaps.h"
#include "game/units/HitLedger.h"

namespace game {

void GameSystems::Install(engine::Engine& engine) {
  engine::UiEventSystem::Install(engine);  // before the input, which hands it every pointer
  if (!engine.GetSystem<engine::InputSystem>()) engine::InputSystem::Install(engine);
  if (!engine.GetSystem<engine::TweenSystem>()) engine::TweenSystem::Install(engine);
  if (!engine.GetSystem<engine::PhysicsWorld>()) engine.AddSystem<engine::PhysicsWorld>();
  // The maps' obstacle layers reach navigation only through these settings; a NavWorld that is
  // already installed keeps the ones it was made with.
  if (!engine.GetSystem<engine::NavWorld>()) {
    engine::NavWorld::Settings settings;
    settings.obstacleLayers = BattleMaps::ObstacleLayers;
    engine.AddSystem<engine::NavWorld>(settings);
  }
  HitLedger::Install(engine);
}

}  // namespace game
