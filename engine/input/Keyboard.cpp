#include "engine/input/Keyboard.h"

namespace engine {

void Keyboard::Press(Key key) {
  if (!Valid(key) || m_held.test(Index(key))) return;  // a repeat of a held key is no new press
  m_held.set(Index(key));
  m_down.set(Index(key));
}

void Keyboard::Release(Key key) {
  if (!Valid(key) || !m_held.test(Index(key))) return;
  m_held.reset(Index(key));
  m_up.set(Index(key));
}

void Keyboard::ReleaseAll() {
  m_up |= m_held;
  m_held.reset();
}

void Keyboard::BeginFrame() {
  m_down.reset();
  m_up.reset();
}

}  // namespace engine
