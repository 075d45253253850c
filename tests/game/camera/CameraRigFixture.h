/*
 * Sets up a match of two factions for each test and, when asked, a camera rig whose borders and
 * start fractions give round world positions. The constructor registers the factions and
 * subscribes to the title requests. BuildRig then makes the match before the rig and subscribes to
 * its start, so both kinds of event land in one log in the order they happen. Tests go on from
 * there by raising events on the match and stepping time.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/camera/BattleTitles.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraMover.h"
#include "game/camera/CameraPinchZoom.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace camera_tests {

// A battle camera rig as a battle map builds it: the rig (mover and zoom) with
// the camera under it and a pivot ahead, over a match of two factions. Records
// the titles asked for and the battle's start as a log of words.
class CameraRigTest : public game_tests::GameTest {
 protected:
  using States = game::GameState::States;

  CameraRigTest() {
    input = &engine::InputSystem::Install(engine);
    for (int i = 0; i < 2; ++i) {
      factions[i] = std::make_unique<game::Faction>();
      // The index doubles as the ID, so a test can pick the losing side as factions[0] or
      // factions[1].
      factions[i]->ID = i;
      Settings().Factions.emplace_back(*factions[i]);
    }
    connections.push_back(game::BattleTitles::StartTitleRequested().Connect([this] { log.push_back("start title"); }));
    connections.push_back(game::BattleTitles::EndTitleRequested().Connect(
        [this](bool isWin) { log.push_back(isWin ? "end title win" : "end title loss"); }));
  }

  static game::GameSettings& Settings() { return game::SettingsLoader::GetSettings(); }

  // x borders (-10, 30) starting at 0.25 (world x 0); z borders (0, 20) starting at 0.
  void BuildRig(bool tutorial, States start = States::PreGame) {
    // A test may call this again for another case: the match is replaced, and the settings must
    // point to the new one before a rig is built over it.
    match = std::make_unique<game::GameState>(start, Settings(), tutorial);
    Settings().gameState = *match;
    connections.push_back(match->GameStarted().Connect([this] { log.push_back("started"); }));

    engine::GameObject& rigObject = Create("Rig");
    // The rig stays inactive while its components are added, filled in and linked, so it goes live
    // only with complete settings.
    rigObject.SetActive(false);
    rigObject.GetTransform().SetLocalPosition({0.f, 5.f, 0.f});
    mover = &rigObject.AddComponent<game::CameraMover>();
    mover->xSettings = {0.001f, {-10.f, 30.f}, 0.25f};
    mover->zSettings = {0.001f, {0.f, 20.f}, 0.f};
    zoom = &rigObject.AddComponent<game::CameraPinchZoom>();
    // Halfway, so that a zoom glide to either end shows as a change.
    zoom->startZoom = 0.5f;
    engine::GameObject& pivot = engine::GameObject::Create("Pivot", &rigObject.GetTransform());
    zoom->lookAtPivot = pivot.GetTransform();

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera", &rigObject.GetTransform());
    cameraObject.AddComponent<engine::Camera>();
    cameraMain = &cameraObject.AddComponent<game::CameraMain>();
    cameraMain->camMover = *mover;
    cameraMain->camZoomer = *zoom;
    rigObject.SetActive(true);
    rig = &rigObject.GetTransform();
  }

  void LoadAndOpen() {
    match->RaiseLoadFinished();
    // Three seconds outlast the opening glide, which takes about 1.83 s from the start fractions
    // set in BuildRig.
    StepSeconds(3.f);
  }

  engine::InputSystem* input = nullptr;
  std::unique_ptr<game::Faction> factions[2];
  std::unique_ptr<game::GameState> match;
  game::CameraMover* mover = nullptr;
  game::CameraPinchZoom* zoom = nullptr;
  game::CameraMain* cameraMain = nullptr;
  engine::Transform* rig = nullptr;
  std::vector<std::string> log;
  // Declared last and therefore destroyed first, while the log that the callbacks write to still
  // exists.
  std::vector<engine::EventConnection> connections;
};

}  // namespace camera_tests
