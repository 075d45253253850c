#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class RefTarget;
class Transform;

// Starts tweens: each animates one value of one object from its value when
// the tween starts (after its delay) to the end value over `duration`
// seconds of game time, with the default ease OutQuad. A tween ends quietly
// when its object is destroyed. Needs the TweenSystem (TweenSystem::Install);
// without it nothing runs and an error is logged.
class Tween {
 public:
  static TweenHandle Move(Transform& transform, Vec3 target, float duration);
  static TweenHandle MoveLocal(Transform& transform, Vec3 target, float duration);
  static TweenHandle Scale(Transform& transform, Vec3 target, float duration);
  static TweenHandle Scale(Transform& transform, float uniform, float duration);
  // Turns the shortest way to the world rotation given as Euler degrees.
  static TweenHandle Rotate(Transform& transform, Vec3 eulerDegrees, float duration);
  // Adds Euler degrees to the local rotation (may spin past 360).
  static TweenHandle RotateBy(Transform& transform, Vec3 deltaDegrees, float duration);
  static TweenHandle AnchorPos(RectTransform& rect, Vec2 target, float duration);
  static TweenHandle SizeDelta(RectTransform& rect, Vec2 target, float duration);
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle ColorTo(Graphic& graphic, Color target, float duration);
  static TweenHandle Fill(Image& image, float fillAmount, float duration);
  // Any float: `apply` gets from..to as the tween runs; it ends with `owner`.
  static TweenHandle Value(RefTarget& owner, float from, float to, float duration, std::function<void(float)> apply);

  // Ends every tween on `target` (a Transform, Graphic...); returns how many.
  static int Kill(const RefTarget& target, bool complete = false);
};

}  // namespace engine
