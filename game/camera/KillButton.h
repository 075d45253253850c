#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace engine {
struct Finger;
}

namespace game {

// A button in the world: a finger that goes down on its collider (or a child's),
// outside the interface and with nothing nearer in the way, presses it.
// Aims through the battle camera, or the engine's main camera without one.
class KillButton : public engine::Component {
 public:
  engine::Event<> onPressed;

  void Press() { onPressed.Raise(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerDown(const engine::Finger& finger);
  bool IsUnder(engine::Vec2 screen) const;

  engine::EventConnection m_fingerDown;
};

}  // namespace game
