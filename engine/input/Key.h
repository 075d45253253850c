#pragma once
#include <cstdint>

namespace engine {

// Keys of a keyboard as the engine knows them, independent of the window
// library. Letters and digits name the key at that place on a US layout.
enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Space, Enter, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace engine
