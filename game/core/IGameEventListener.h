/*
 * Callback interface that hands a raised event's item to a listener.
 */
#pragma once

namespace game {

template <class T>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised(const T& item) = 0;
};

}  // namespace game
