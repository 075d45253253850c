/*
 * Registers a builder under the bot handler path; when the builder runs on a root object, it adds
 * the handler and loads its three phases, so the phase assets are read then and not at
 * registration.
 */
#include "game/content/BotHandlerTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ai/AIPhaseLoader.h"
#include "game/ai/BaseAIHandler.h"

namespace game {

void RegisterBotHandlerTemplate() {
  engine::Resources::RegisterTemplate(std::string(BotHandlerTemplatePath), [](engine::GameObject& root) {
    root.SetName("Bot Handler");
    auto& handler = root.AddComponent<BaseAIHandler>();
    handler.aiStates.phase1 = AIPhaseLoader::Load(BotOpeningPhasePath);
    handler.aiStates.phase2 = AIPhaseLoader::Load(BotMiddlePhasePath);
    handler.aiStates.phase3 = AIPhaseLoader::Load(BotEndGamePhasePath);
  });
}

}  // namespace game
