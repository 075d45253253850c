/*
 * Sets up a battlefield that can be played by touch and turns interface objects into screen
 * positions to tap. The constructor lays out the camera and the start zone; MakeHud then creates
 * the match state, gives it to the settings and builds the interface last. A test calls MakeHud
 * before it uses the hud, and each tap moves the game on by two frames.
 */
#include "tests/support/BattleHudFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace testing_support {

BattleHudFixture::BattleHudFixture() {
  engine::InputSystem::Install(engine);
  engine::GameObject& cameraObject = Create("Main Camera");
  cameraObject.GetTransform().SetPosition(kZoneRow + engine::Vec3{0.f, 25.f, 0.f});
  // The view runs straight down, parallel to the usual y up vector, so z is given as up to keep
  // the orientation defined.
  cameraObject.GetTransform().LookAt(kZoneRow, {0.f, 0.f, 1.f});
  cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& king = Create("King");
  startZone = &game::StartSpawnZoneBuilder::Build(king, {kZoneRow, 18.f, 4.f, 3, 10});
  startZone->Initialize(Player());
  Player().spawnZoneSettings.startSpawnZone = *startZone;
}

void BattleHudFixture::MakeHud(bool tutorial) {
  state = std::make_unique<game::GameState>(game::GameState::States::PreGame, game::SettingsLoader::GetSettings(),
                                            tutorial);
  game::SettingsLoader::GetSettings().gameState = *state;
  hud = game::BattleHud::Build(engine.ActiveScene(), Player());
}

engine::Vec2 BattleHudFixture::ScreenCentreOf(engine::GameObject& object) {
  // The layout is brought up to date first, since the rectangle read below may otherwise be from
  // before the latest change.
  if (hud.root) hud.root->GetComponent<engine::Canvas>()->UpdateLayoutForScreen();
  return engine::RectTransform::Require(object).ScreenRect().Center();
}

void BattleHudFixture::TapAt(engine::Vec2 at) {
  engine::InputSystem::Find()->QueueDown(0, at);
  Step();
  engine::InputSystem::Find()->QueueUp(0, at);
  Step();
}

}  // namespace testing_support
