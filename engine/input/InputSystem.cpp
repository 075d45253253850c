/*
 * Turns queued raw input into finger, wheel and key state that holds for one frame. The Queue
 * calls only append records; OnFrameBegin drops the fingers lifted last frame, resets the
 * per-frame values, applies the records in arrival order and then raises the finger events.
 * Pointer records go to the interface's listener as they are applied, so it has seen the whole
 * batch before the finger handlers run. A lifted finger stays listed for one frame with `up` set,
 * so polling code can still see it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/PointerListener.h"

namespace engine {

InputSystem& InputSystem::Install(Engine& engine) {
  if (InputSystem* existing = engine.GetSystem<InputSystem>()) return *existing;
  return engine.AddSystem<InputSystem>();
}

InputSystem* InputSystem::Find() { return Engine::Exists() ? Engine::Get().GetSystem<InputSystem>() : nullptr; }

void InputSystem::QueueDown(int finger, Vec2 screen) { m_queue.push_back({Kind::Down, finger, screen, 0.f}); }
void InputSystem::QueueMove(int finger, Vec2 screen) { m_queue.push_back({Kind::Move, finger, screen, 0.f}); }
void InputSystem::QueueUp(int finger, Vec2 screen) { m_queue.push_back({Kind::Up, finger, screen, 0.f}); }
void InputSystem::QueueWheel(Vec2 screen, float steps) { m_queue.push_back({Kind::Wheel, 0, screen, steps}); }
void InputSystem::QueueReleaseAll() { m_queue.push_back({Kind::ReleaseAll, 0, {}, 0.f}); }
void InputSystem::QueueKeyDown(Key key) { m_queue.push_back({Kind::KeyDown, 0, {}, 0.f, key}); }
void InputSystem::QueueKeyUp(Key key) { m_queue.push_back({Kind::KeyUp, 0, {}, 0.f, key}); }

bool InputSystem::RequestBack() {
  // Starts false, so a request that no listener marks counts as unhandled.
  bool handled = false;
  m_backRequested.Raise(handled);
  return handled;
}

// Reading clears the flag: several unclaimed presses before one call are reported as one.
bool InputSystem::TakeUnclaimedBack() {
  const bool unclaimed = m_backUnclaimed;
  m_backUnclaimed = false;
  return unclaimed;
}

Finger* InputSystem::FindFinger(int index) const {
  // One index can be listed twice in a frame, lifted and then down again, so lifted fingers are
  // skipped and later input reaches the live one.
  for (Finger* f : m_fingers) {
    if (f->index == index && !f->up) return f;
  }
  return nullptr;
}

// Takes a stored record that is not in the active list before making a new one. Each record is its
// own allocation, so Finger pointers stay valid when the storage grows, but one kept after the
// lift may come to describe another touch.
Finger& InputSystem::Acquire(int index) {
  for (auto& owned : m_storage) {
    Finger* f = owned.get();
    if (std::find(m_fingers.begin(), m_fingers.end(), f) == m_fingers.end()) {
      *f = Finger{};
      f->index = index;
      m_fingers.push_back(f);
      return *f;
    }
  }
  m_storage.push_back(std::make_unique<Finger>());
  Finger* f = m_storage.back().get();
  f->index = index;
  m_fingers.push_back(f);
  return *f;
}

void InputSystem::Apply(const Raw& raw) {
  PointerListener* ui = PointerListener::Find();
  switch (raw.kind) {
    case Kind::Down: {
      if (Finger* old = FindFinger(raw.finger)) {  // a lost lift: end the old touch first
        old->up = true;
        if (ui) ui->PointerUp(old->index, old->screenPosition);
      }
      Finger& f = Acquire(raw.finger);
      f.screenPosition = f.lastScreenPosition = f.startScreenPosition = raw.position;
      // Asked before the listener hears of the press, since handling the press could change what
      // is under the finger. Later moves leave the flag as it is.
      f.startedOverGui = ui && ui->IsPointerOverUi(raw.position);
      f.down = true;
      if (ui) ui->PointerDown(raw.finger, raw.position);
      return;
    }
    case Kind::Move:
      if (Finger* f = FindFinger(raw.finger)) {
        f->screenPosition = raw.position;
        if (ui) ui->PointerMove(raw.finger, raw.position);
      }
      return;
    case Kind::Up:
      if (Finger* f = FindFinger(raw.finger)) {
        f->screenPosition = raw.position;
        f->up = true;
        // Age grows only at frame begin, so a press and lift in the same batch has age 0 and
        // passes the time test. The distance is from start to lift: a path out and back can still
        // be a tap.
        f->tap = f->age <= tapTime && (raw.position - f->startScreenPosition).Length() <= tapDistance;
        if (ui) ui->PointerUp(raw.finger, raw.position);
      }
      return;
    case Kind::Wheel:
      m_wheel += raw.wheel;
      if (ui) ui->Scroll(raw.position, {0.f, raw.wheel});
      return;
    case Kind::ReleaseAll:
      for (Finger* f : m_fingers) {
        if (f->up) continue;
        f->up = true;
        if (ui) ui->PointerUp(f->index, f->screenPosition);
      }
      m_keyboard.ReleaseAll();
      return;
    case Kind::KeyDown:
      // Held is tested before Press marks the key, so repeats of a held Escape make no further
      // back requests.
      if (raw.key == Key::Escape && !m_keyboard.Held(Key::Escape) && !RequestBack()) m_backUnclaimed = true;
      m_keyboard.Press(raw.key);
      return;
    case Kind::KeyUp:
      m_keyboard.Release(raw.key);
      return;
  }
}

void InputSystem::OnFrameBegin() {
  RemoveLifted();
  const float dt = Time::UnscaledDeltaTime();
  for (Finger* f : m_fingers) {
    // Saved once, before the queue is applied, so several moves in a frame form one delta: 10 to
    // 12 to 15 gives 5.
    f->lastScreenPosition = f->screenPosition;
    f->age += dt;
    f->down = false;
  }
  m_wheel = 0.f;
  m_keyboard.BeginFrame();
  // Handlers may queue more input; that waits for the next frame.
  m_processing.clear();
  // The swap keeps the capacity of both buffers, and handlers that queue input append to a vector
  // that is not being walked.
  m_processing.swap(m_queue);
  for (const Raw& raw : m_processing) Apply(raw);
  RaiseEvents();
}

void InputSystem::RaiseEvents() {
  // Walk a copy: handlers may add input, but fingers change only here.
  m_scratch = m_fingers;
  for (Finger* f : m_scratch) {
    if (f->down) m_fingerDown.Raise(*f);
    // Compares the ends of the frame, so a move away and back to the same point raises nothing.
    if (f->screenPosition != f->lastScreenPosition) m_fingerMoved.Raise(*f);
    if (f->up) {
      m_fingerUp.Raise(*f);
      if (f->tap) m_fingerTap.Raise(*f);
    }
  }
}

void InputSystem::RemoveLifted() {
  std::erase_if(m_fingers, [](const Finger* f) { return f->up; });
}

void InputSystem::GetFingers(std::vector<Finger*>& out, bool ignoreStartedOverGui) const {
  out.clear();
  for (Finger* f : m_fingers) {
    if (f->up) continue;
    if (ignoreStartedOverGui && f->startedOverGui) continue;
    out.push_back(f);
  }
}

float InputSystem::PinchRatio(const std::vector<Finger*>& fingers) {
  if (fingers.size() < 2) return 1.f;
  Vec2 center, lastCenter;
  for (const Finger* f : fingers) {
    center += f->screenPosition;
    lastCenter += f->lastScreenPosition;
  }
  const float n = static_cast<float>(fingers.size());
  center = center / n;
  lastCenter = lastCenter / n;
  // Spread is the sum of distances to the centre, so moving all fingers together does not change
  // it. Two fingers going from 100 to 200 pixels apart have spreads of 100 and 200, which gives a
  // ratio of 0.5.
  float spread = 0.f, lastSpread = 0.f;
  for (const Finger* f : fingers) {
    spread += (f->screenPosition - center).Length();
    lastSpread += (f->lastScreenPosition - lastCenter).Length();
  }
  // Fingers all on one point have no spread to compare, so this reports no change instead of
  // dividing by zero.
  if (spread <= 0.f || lastSpread <= 0.f) return 1.f;
  return lastSpread / spread;
}

float InputSystem::PinchRatio(bool ignoreStartedOverGui) const {
  GetFingers(m_pinchScratch, ignoreStartedOverGui);
  return PinchRatio(m_pinchScratch);
}

bool InputSystem::IsOverGui(Vec2 screen) const {
  PointerListener* ui = PointerListener::Find();
  return ui && ui->IsPointerOverUi(screen);
}

void InputSystem::OnSceneUnloaded(const Scene&) {
  // Touches began on objects of the old scene; the new one starts clean.
  m_fingers.clear();
  m_queue.clear();
  m_keyboard.ReleaseAll();  // a key up still queued was just dropped: nothing stays held
}

}  // namespace engine
