#pragma once
#include <string_view>

#include "engine/core/Screen.h"

namespace game {

// Lowers the screen resolution in steps while the frame rate stays too low, and
// remembers the lowest size so the next start begins there.
class DynamicResolutionSetter {
 public:
  static constexpr int MinResolutionWidth = 1000;
  static constexpr int CriticalFPS = 35;
  static constexpr float ReduceStep = 1.05f;
  static constexpr std::string_view LowestResolutionX = "ResolutionX";
  static constexpr std::string_view LowestResolutionY = "ResolutionY";

  static bool IsEnabled() { return s_enabled; }
  static void SetEnabled(bool enabled) { s_enabled = enabled; }
  // The screen's resolution when the class was first used.
  static engine::Screen::Resolution DefaultResolution();
  // The stored lowest size, each part defaulting to DefaultResolution; setting stores both.
  static engine::Screen::Resolution LowestResolution();
  static void SetLowestResolution(engine::Screen::Resolution resolution);

  // The frame-rate counter's report.
  static void OnFPSChanged(int currentFPS);

  static void ResetForTests();

 private:
  static inline bool s_enabled = true;
};

}  // namespace game
