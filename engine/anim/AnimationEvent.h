#pragma once
#include <string>

namespace engine {

// A moment of a clip that listeners hear about: the name of what should happen
// there ("AttackActionEvent") and one float argument (0 when authored without).
struct AnimationEvent {
  std::string functionName;
  float time = 0.f;  // seconds from the clip's start
  float floatParameter = 0.f;
};

}  // namespace engine
