#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace game {

class BaseAIHandler;

// One phase of the bot's play, run by its handler: Enter when the handler
// switches to it, FrameUpdate every frame of the battle, TickUpdate on every
// decision tick (AISettings::TickDuration), Exit when the handler leaves it.
// Phases are settings assets; the handler runs private copies (Clone).
class AIState {
 public:
  AIState() = default;
  virtual ~AIState() = default;

  virtual std::unique_ptr<AIState> Clone() const = 0;

  virtual void Enter(AIState* previosState) { (void)previosState; }
  virtual void FrameUpdate() {}
  virtual void TickUpdate() {}
  virtual void Exit(AIState* nextState) { (void)nextState; }

  engine::Ref<BaseAIHandler> Handler;
  bool IsFinished = false;  // set by the phase once it is over

 protected:
  AIState(const AIState&) = default;
  AIState& operator=(const AIState&) = default;
};

}  // namespace game
