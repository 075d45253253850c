/*
 * Turns progress into an eased value by looking up a tweeny curve in a table. That table alone
 * links the enum, the names and the curves: values and names are found by using the enum as an
 * index, and a name search turns the index back into the enum. Its order must therefore follow the
 * enum's.
 */
#include "engine/tween/Ease.h"

#include <tweeny/tweeny.h>

#include <cctype>
#include <string>

namespace engine {
namespace {

using E = tweeny::easing;

struct EaseEntry {
  const char* name;
  float (*curve)(float);
};

// Fixes the start at 0 and the end at 1, so that each easing type becomes a plain function the
// table can point to.
template <class Easing>
float Run(float t) {
  return Easing::template run<float>(t, 0.f, 1.f);
}

// Indexed by Ease.
constexpr EaseEntry kEases[] = {
    {"Linear", &Run<E::linearEasing>},
    {"InSine", &Run<E::sinusoidalInEasing>},
    {"OutSine", &Run<E::sinusoidalOutEasing>},
    {"InOutSine", &Run<E::sinusoidalInOutEasing>},
    {"InQuad", &Run<E::quadraticInEasing>},
    {"OutQuad", &Run<E::quadraticOutEasing>},
    {"InOutQuad", &Run<E::quadraticInOutEasing>},
    {"InCubic", &Run<E::cubicInEasing>},
    {"OutCubic", &Run<E::cubicOutEasing>},
    {"InOutCubic", &Run<E::cubicInOutEasing>},
    {"InQuart", &Run<E::quarticInEasing>},
    {"OutQuart", &Run<E::quarticOutEasing>},
    {"InOutQuart", &Run<E::quarticInOutEasing>},
    {"InQuint", &Run<E::quinticInEasing>},
    {"OutQuint", &Run<E::quinticOutEasing>},
    {"InOutQuint", &Run<E::quinticInOutEasing>},
    {"InExpo", &Run<E::exponentialInEasing>},
    {"OutExpo", &Run<E::exponentialOutEasing>},
    {"InOutExpo", &Run<E::exponentialInOutEasing>},
    {"InCirc", &Run<E::circularInEasing>},
    {"OutCirc", &Run<E::circularOutEasing>},
    {"InOutCirc", &Run<E::circularInOutEasing>},
    {"InElastic", &Run<E::elasticInEasing>},
    {"OutElastic", &Run<E::elasticOutEasing>},
    {"InOutElastic", &Run<E::elasticInOutEasing>},
    {"InBack", &Run<E::backInEasing>},
    {"OutBack", &Run<E::backOutEasing>},
    {"InOutBack", &Run<E::backInOutEasing>},
    {"InBounce", &Run<E::bounceInEasing>},
    {"OutBounce", &Run<E::bounceOutEasing>},
    {"InOutBounce", &Run<E::bounceInOutEasing>},
};

constexpr int kEaseCount = static_cast<int>(sizeof(kEases) / sizeof(kEases[0]));
// Catches a missing or extra entry, but not two swapped ones; the order has to be kept by hand.
static_assert(kEaseCount == static_cast<int>(Ease::InOutBounce) + 1, "one entry per ease");

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values other than EOF, which
    // a plain char may hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Only the input is limited to 0..1. In between, the Back and Elastic curves may return values
  // outside that range.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;  // every curve lands exactly on its end
  const int index = static_cast<int>(ease);
  // A value outside the enum behaves as linear, which matches the name EaseName gives it.
  if (index < 0 || index >= kEaseCount) return t;
  return kEases[index].curve(t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // Case is ignored but nothing else: "outquad" finds OutQuad, while "Out Quad" and an empty name
  // give nullopt.
  for (int i = 0; i < kEaseCount; ++i) {
    if (SameName(name, kEases[i].name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kEases[index].name : "Linear";
}

}  // namespace engine
