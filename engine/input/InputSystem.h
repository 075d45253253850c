#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/input/Finger.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"

namespace engine {

class Engine;

// Fingers from touch and the mouse, and keys, fed by the window (SdlInput) or
// by tests (the Queue calls), processed when the next frame begins: the
// interface gets its pointer events first, then the game gets finger down /
// moved / up. Positions are y-up screen pixels. Escape is the back key.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kMouseFinger = -1;
  // The mirrored second finger that Ctrl + drag makes on a desktop.
  static constexpr int kSimulatedFinger = -2;

  // Installs this system (and the interface event system) once per engine.
  static InputSystem& Install(Engine& engine);
  static InputSystem* Find();

  // Unscaled seconds and pixels within which a lift counts as a tap.
  float tapTime = 0.3f;
  float tapDistance = 20.f;

  void QueueDown(int finger, Vec2 screen);
  void QueueMove(int finger, Vec2 screen);
  void QueueUp(int finger, Vec2 screen);
  void QueueWheel(Vec2 screen, float steps);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  // Releases every finger at its place, and every key, on the next frame (focus lost).
  void QueueReleaseAll();

  // Keys held this frame, and the ones pressed or released as it began.
  bool GetKey(Key key) const { return m_keyboard.Held(key); }
  bool GetKeyDown(Key key) const { return m_keyboard.WentDown(key); }
  bool GetKeyUp(Key key) const { return m_keyboard.WentUp(key); }

  // Fingers on the screen this frame, including the ones lifted this frame, in the order they went down.
  const std::vector<Finger*>& Fingers() const { return m_fingers; }
  // Fingers still down; optionally without those that started over the interface.
  void GetFingers(std::vector<Finger*>& out, bool ignoreStartedOverGui = true) const;
  Finger* FindFinger(int index) const;
  // Change of spread of the fingers this frame, as previous spread / current
  // spread: 1 = no change, below 1 = fingers moved apart. 1 with fewer than two fingers.
  float PinchRatio(bool ignoreStartedOverGui = true) const;
  static float PinchRatio(const std::vector<Finger*>& fingers);
  // Wheel steps this frame (up positive).
  float WheelDelta() const { return m_wheel; }
  bool IsOverGui(Vec2 screen) const;

  Event<Finger&>& FingerDown() { return m_fingerDown; }
  Event<Finger&>& FingerMoved() { return m_fingerMoved; }
  Event<Finger&>& FingerUp() { return m_fingerUp; }
  Event<Finger&>& FingerTap() { return m_fingerTap; }
  // The back key (Escape, a phone's back): listeners set the flag when they
  // took it; RequestBack says whether anyone did, so the host may quit otherwise.
  Event<bool&>& BackRequested() { return m_backRequested; }
  bool RequestBack();
  // True once after a frame in which Escape went down and no listener took
  // it: the host may quit then.
  bool TakeUnclaimedBack();

  void OnFrameBegin() override;
  void OnSceneUnloaded(const Scene& scene) override;

 private:
  enum class Kind { Down, Move, Up, Wheel, ReleaseAll, KeyDown, KeyUp };
  struct Raw {
    Kind kind;
    int finger;
    Vec2 position;
    float wheel;
    Key key = Key::Unknown;
  };
  Finger& Acquire(int index);
  void Apply(const Raw& raw);
  void RaiseEvents();
  void RemoveLifted();

  std::vector<Raw> m_queue;
  std::vector<Raw> m_processing;
  std::vector<std::unique_ptr<Finger>> m_storage;  // reused finger records
  std::vector<Finger*> m_fingers;
  std::vector<Finger*> m_scratch;
  mutable std::vector<Finger*> m_pinchScratch;
  float m_wheel = 0.f;
  Keyboard m_keyboard;
  bool m_backUnclaimed = false;
  Event<Finger&> m_fingerDown;
  Event<Finger&> m_fingerMoved;
  Event<Finger&> m_fingerUp;
  Event<Finger&> m_fingerTap;
  Event<bool&> m_backRequested;
};

}  // namespace engine
