#pragma once
#include <string>

namespace game {

// Timings and templates of unit health bars and floating damage figures.
struct HealthBars {
  float levelIconHideAfter = 3.f;  // seconds
  float hpBoxOffTime = 5.f;
  float hpBoxFillDuration = 1.f;
  std::string hpBoxTemplate;  // resource path
  float DamageFiguresShowTime = 1.5f;
  float DamageAlphaHideDuration = 0.5f;
  std::string DamageFiguresTemplate;  // resource path
};

}  // namespace game
