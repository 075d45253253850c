#include "app/common/PresentedStartup.h"

#include "app/common/RenderDemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"

namespace app {

StartupResult RunPresentedStartup(engine::Engine& engine, int displayWidth, int displayHeight) {
  engine::InputSystem::Install(engine);  // also the interface events
  engine::TweenSystem::Install(engine);
  // The host's size is the display the game sees until its window reports its own.
  engine::Screen::SetDisplayResolution(displayWidth, displayHeight);
  engine::Screen::SetResolution(displayWidth, displayHeight, false);
  RegisterRenderDemoScene();
  return RunStartup(engine);
}

}  // namespace app
