#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/BaseGameEvent.h"
#include "game/core/IGameEventListener.h"

namespace game {

// Forwards a channel's events to its response list while enabled.
// `R` is the response list type: callbacks taking a `T`.
template <class T, class E, class R>
class BaseGameEventListener : public engine::Component, public IGameEventListener<T> {
 public:
  const std::shared_ptr<E>& GameEvent() const { return m_gameEvent; }
  void SetGameEvent(std::shared_ptr<E> channel) {
    if (m_gameEvent && IsActiveAndEnabled()) m_gameEvent->UnregisterListener(*this);
    m_gameEvent = std::move(channel);
    if (m_gameEvent && IsActiveAndEnabled()) m_gameEvent->RegisterListener(*this);
  }
  R& EventResponse() { return m_eventResponse; }

  void OnEnable() override {
    if (m_gameEvent) m_gameEvent->RegisterListener(*this);
  }
  void OnDisable() override {
    if (m_gameEvent) m_gameEvent->UnregisterListener(*this);
  }
  void OnEventRaised(const T& item) override { m_eventResponse.Raise(item); }

 private:
  std::shared_ptr<E> m_gameEvent;  // channels are process-wide assets
  R m_eventResponse;
};

}  // namespace game
