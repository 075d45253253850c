#pragma once
#include <bitset>

#include "engine/input/Key.h"

namespace engine {

// Which keys are held, and which went down or up during the last frame begin.
// A press and a release within one frame count as both edges, and the key
// ends released, so a quick tap is never lost.
class Keyboard {
 public:
  void Press(Key key);
  void Release(Key key);
  void ReleaseAll();
  // Clears the last frame's edges: called as a frame begins, before its input.
  void BeginFrame();

  bool Held(Key key) const { return Valid(key) && m_held.test(Index(key)); }
  bool WentDown(Key key) const { return Valid(key) && m_down.test(Index(key)); }
  bool WentUp(Key key) const { return Valid(key) && m_up.test(Index(key)); }

 private:
  static bool Valid(Key key) { return key != Key::Unknown && key != Key::Count; }
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::bitset<kKeyCount> m_held;
  std::bitset<kKeyCount> m_down;
  std::bitset<kKeyCount> m_up;
};

}  // namespace engine
