#include "game/ai/PlayerAutopilot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/AISetuper.h"
#include "game/ai/BaseAIHandler.h"
#include "game/match/Faction.h"

namespace game {

BaseAIHandler* PlayerAutopilot::Attach(Faction& faction) {
  engine::Transform* root = faction.ControllerRoot.Get();
  if (!root) {
    engine::Log::Error(fmt::format("Autopilot: faction {} has no controller root", faction.ID));
    return nullptr;
  }
  BaseAIHandler* handler = AISetuper::InstantiateHandler(*root);
  if (!handler) return nullptr;
  handler->GetGameObject().SetName("Autopilot");
  handler->Initialize(faction, faction.deck, faction.mineCard);
  return handler;
}

}  // namespace game
