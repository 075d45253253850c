#pragma once
#include <memory>

#include "game/ai/AIState.h"

namespace game {

class BaseAIHandler;

// The three phase assets of a bot handler template and the handler's private
// copies of them, run one after the other: opening, middle, end game.
class AIStates {
 public:
  std::shared_ptr<const AIState> phase1;
  std::shared_ptr<const AIState> phase2;
  std::shared_ptr<const AIState> phase3;

  // Copies each asset and binds the copy to the handler. A missing asset is
  // logged and replaced by a default simple phase.
  AIStates& Initialize(BaseAIHandler& aiHandler);

  AIState* Phase1() const { return m_phase1.get(); }
  AIState* Phase2() const { return m_phase2.get(); }
  AIState* Phase3() const { return m_phase3.get(); }

 private:
  static std::unique_ptr<AIState> Bind(const std::shared_ptr<const AIState>& asset, BaseAIHandler& handler,
                                       const char* name);

  std::unique_ptr<AIState> m_phase1;
  std::unique_ptr<AIState> m_phase2;
  std::unique_ptr<AIState> m_phase3;
};

}  // namespace game
