#include "app/common/PresentedStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/content/ContentErrorScene.h"
#include "game/content/GameSystems.h"

namespace app {
namespace {

// The error screen stands in for the first scene; the host shows nothing else.
void ShowContentError(engine::Engine& engine, const std::string& message) {
  game::RegisterContentErrorScene(message);
  auto load = engine.LoadSceneAsync(std::string(game::ContentErrorSceneName));
  for (int frame = 0; frame < 4 && !load->isDone && !load->failed; ++frame) engine.Step(1.f / 60.f);
}

}  // namespace

StartupResult RunPresentedStartup(engine::Engine& engine, int displayWidth, int displayHeight) {
  game::GameSystems::Install(engine);  // input (and the interface events), tweens, physics, navigation
  // The host's size is the display the game sees until its window reports its own.
  engine::Screen::SetDisplayResolution(displayWidth, displayHeight);
  engine::Screen::SetResolution(displayWidth, displayHeight, false);
  StartupResult result = RunStartup(engine);
  if (!result.contentProblems.empty()) ShowContentError(engine, result.contentProblems);
  return result;
}

}  // namespace app
