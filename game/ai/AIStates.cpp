/*
 * Gives a handler its own three phases, so that timers and summon groups never change the shared
 * assets. Initialize fills the three slots anew, and pointers got from the Phase getters hold only
 * until it is called again.
 */
#include "game/ai/AIStates.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/AIPhase_Simple.h"
#include "game/ai/BaseAIHandler.h"

namespace game {

AIStates& AIStates::Initialize(BaseAIHandler& aiHandler) {
  m_phase1 = Bind(phase1, aiHandler, "phase1");
  m_phase2 = Bind(phase2, aiHandler, "phase2");
  m_phase3 = Bind(phase3, aiHandler, "phase3");
  return *this;
}

std::unique_ptr<AIState> AIStates::Bind(const std::shared_ptr<const AIState>& asset, BaseAIHandler& handler,
                                        const char* name) {
  std::unique_ptr<AIState> copy;
  if (asset) {
    copy = asset->Clone();
  } else {
    engine::Log::Error(fmt::format("Bot handler has no {} asset; a default simple phase plays it", name),
                       &handler.GetGameObject());
    copy = std::make_unique<AIPhase_Simple>();
  }
  // Must be set before the phase is entered, as AIPhase_Simple finds its faction through it.
  copy->Handler = handler;
  return copy;
}

}  // namespace game
