#pragma once
#include "app/common/Startup.h"

namespace engine {
class Engine;
}

namespace app {

// What every host with a screen does before its first frame: installs input
// and tweens, tells the game the display size it starts with, registers the
// demo scenes and runs start-up to the first scene. When the content is
// damaged it shows the error screen instead; the host then shows nothing else.
StartupResult RunPresentedStartup(engine::Engine& engine, int displayWidth, int displayHeight);

}  // namespace app
