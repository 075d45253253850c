#pragma once

namespace game {

// The social platform (sign-in, friends). The game has none yet: start-up
// initialises it and that is all it does.
class SocialPlatform {
 public:
  static void Initialize();
  static bool Initialized() { return s_initialized; }
  static void ResetForTests() { s_initialized = false; }

 private:
  static inline bool s_initialized = false;
};

}  // namespace game
