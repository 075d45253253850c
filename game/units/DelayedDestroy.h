#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// Gives a spawned effect a lifetime: its object is destroyed that many seconds
// (scaled time) after it was enabled. An effect switched off before then (its
// carrier went back to the pool) is destroyed at once, so it never comes back
// with the carrier's next life.
class DelayedDestroy : public engine::Component {
 public:
  explicit DelayedDestroy(float seconds) : m_seconds(seconds) {}

  static DelayedDestroy& Schedule(engine::GameObject& object, float seconds);

  float Seconds() const { return m_seconds; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown();
  void DestroyObject();

  float m_seconds;
};

}  // namespace game
