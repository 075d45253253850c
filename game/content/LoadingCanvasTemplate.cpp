/*
 * Registers a builder for the loading screen's object, which gets its name, a DDOL and a
 * LoadingCanvas; no visuals are created here.
 */
#include "game/content/LoadingCanvasTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/DDOL.h"
#include "game/core/LoadingCanvas.h"

namespace game {

void RegisterLoadingCanvasTemplate() {
  engine::Resources::RegisterTemplate(std::string(LoadingCanvasTemplatePath), [](engine::GameObject& root) {
    root.SetName("Loading Canvas");
    root.AddComponent<DDOL>();
    root.AddComponent<LoadingCanvas>();
  });
}

}  // namespace game
