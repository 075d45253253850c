#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of interface controls, over Tween::Property: the same start, ease and
// end-with-the-object rules as Tween's.
class UiTween {
 public:
  static TweenHandle AnchorPos(RectTransform& rect, Vec2 target, float duration);
  static TweenHandle SizeDelta(RectTransform& rect, Vec2 target, float duration);
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle ColorTo(Graphic& graphic, Color target, float duration);
  static TweenHandle Fill(Image& image, float fillAmount, float duration);
};

}  // namespace engine
