#include "engine/ui/UiTween.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle UiTween::AnchorPos(RectTransform& rect, Vec2 target, float duration) {
  return Tween::Property<Vec2>(
      rect, target, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vec2 a, Vec2 b, float k) { r.anchoredPosition = Tween::Blend(a, b, k); });
}

TweenHandle UiTween::SizeDelta(RectTransform& rect, Vec2 target, float duration) {
  return Tween::Property<Vec2>(
      rect, target, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, Vec2 a, Vec2 b, float k) { r.sizeDelta = Tween::Blend(a, b, k); });
}

TweenHandle UiTween::Fade(Graphic& graphic, float alpha, float duration) {
  return Tween::Property<float>(
      graphic, alpha, duration, [](Graphic& g) { return g.color.a; },
      [](Graphic& g, float a, float b, float k) { g.color.a = Tween::Blend(a, b, k); });
}

TweenHandle UiTween::Fade(CanvasGroup& group, float alpha, float duration) {
  return Tween::Property<float>(
      group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a, float b, float k) { g.alpha = Tween::Blend(a, b, k); });
}

TweenHandle UiTween::ColorTo(Graphic& graphic, Color target, float duration) {
  return Tween::Property<Color>(
      graphic, target, duration, [](Graphic& g) { return g.color; },
      [](Graphic& g, Color a, Color b, float k) { g.color = Tween::Blend(a, b, k); });
}

TweenHandle UiTween::Fill(Image& image, float fillAmount, float duration) {
  return Tween::Property<float>(
      image, fillAmount, duration, [](Image& i) { return i.fillAmount; },
      [](Image& i, float a, float b, float k) { i.fillAmount = Tween::Blend(a, b, k); });
}

}  // namespace engine
