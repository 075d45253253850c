#pragma once
#include <algorithm>
#include <vector>

#include "game/core/IGameEventListener.h"
#include "game/core/Void.h"

namespace game {

// A channel that carries one kind of event between objects that do not know
// each other. Channels live for the whole process; listeners register while
// they are enabled, so the list never holds a dead listener.
template <class T>
class BaseGameEvent {
 public:
  virtual ~BaseGameEvent() = default;

  // Last registered first, so a listener that leaves during the raise
  // does not make the next one be skipped.
  void Raise(const T& item) {
    for (std::size_t i = m_listeners.size(); i-- > 0;) {
      if (i >= m_listeners.size()) continue;
      m_listeners[i]->OnEventRaised(item);
    }
  }
  void Raise() requires std::is_same_v<T, Void> { Raise(Void{}); }

  void RegisterListener(IGameEventListener<T>& listener) {
    if (!IsRegistered(listener)) m_listeners.push_back(&listener);
  }
  void UnregisterListener(IGameEventListener<T>& listener) { std::erase(m_listeners, &listener); }
  bool IsRegistered(const IGameEventListener<T>& listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end();
  }
  std::size_t ListenerCount() const { return m_listeners.size(); }

 private:
  std::vector<IGameEventListener<T>*> m_listeners;  // non-owning; see the class comment
};

}  // namespace game
