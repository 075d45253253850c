#include "app/common/PresentedStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/content/GameSystems.h"

namespace app {

StartupResult RunPresentedStartup(engine::Engine& engine, int displayWidth, int displayHeight) {
  game::GameSystems::Install(engine);  // input (and the interface events), tweens, physics, navigation
  // The host's size is the display the game sees until its window reports its own.
  engine::Screen::SetDisplayResolution(displayWidth, displayHeight);
  engine::Screen::SetResolution(displayWidth, displayHeight, false);
  return RunStartup(engine);
}

}  // namespace app
