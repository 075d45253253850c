#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The named easing curves (Penner's set, as tweeny provides them).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in 0..1: 0 at 0 and exactly 1 at 1; back and elastic
// curves leave 0..1 in between.
float EaseValue(Ease ease, float t);
// "OutBack", "InOutSine", "Linear"... (case-insensitive); none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine
