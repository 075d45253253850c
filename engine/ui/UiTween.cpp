/*
 * Animates single fields of interface objects through Tween::Property. Each method hands
 * TweenField an accessor that returns a reference to the field, and that one accessor serves both
 * to read the current value and to write each blended step.
 */
#include "engine/ui/UiTween.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A tween of the value `field` names in the target, from what it holds when
// the tween starts to `end`.
template <class T, class Target, class Field>
TweenHandle TweenField(Target& target, T end, float duration, Field field) {
  // The accessor is captured by copy because the tween goes on using it after this call has
  // returned.
  return Tween::Property<T>(
      target, end, duration, [field](Target& t) { return field(t); },
      [field](Target& t, T a, T b, float k) { field(t) = Tween::Blend(a, b, k); });
}

}  // namespace

TweenHandle UiTween::AnchorPos(RectTransform& rect, Vec2 target, float duration) {
  // The explicit reference return type matters: without it the lambda would return a copy, and the
  // tweened value would never reach the rectangle.
  return TweenField(rect, target, duration, [](RectTransform& r) -> Vec2& { return r.anchoredPosition; });
}

TweenHandle UiTween::SizeDelta(RectTransform& rect, Vec2 target, float duration) {
  return TweenField(rect, target, duration, [](RectTransform& r) -> Vec2& { return r.sizeDelta; });
}

TweenHandle UiTween::Fade(Graphic& graphic, float alpha, float duration) {
  return TweenField(graphic, alpha, duration, [](Graphic& g) -> float& { return g.color.a; });
}

TweenHandle UiTween::Fade(CanvasGroup& group, float alpha, float duration) {
  return TweenField(group, alpha, duration, [](CanvasGroup& g) -> float& { return g.alpha; });
}

TweenHandle UiTween::ColorTo(Graphic& graphic, Color target, float duration) {
  // Writes the whole colour, alpha included, so it competes with a Fade running on the same
  // graphic.
  return TweenField(graphic, target, duration, [](Graphic& g) -> Color& { return g.color; });
}

TweenHandle UiTween::Fill(Image& image, float fillAmount, float duration) {
  return TweenField(image, fillAmount, duration, [](Image& i) -> float& { return i.fillAmount; });
}

}  // namespace engine
