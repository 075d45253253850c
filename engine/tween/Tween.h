#pragma once
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class RefTarget;
class Transform;

// Starts tweens: each animates one value of one object from its value when
// the tween starts (after its delay) to the end value over `duration`
// seconds of game time, with the default ease OutQuad. A tween ends quietly
// when its object is destroyed. Needs the TweenSystem (TweenSystem::Install);
// without it nothing runs and an error is logged. The interface's tweens
// (anchors, fades, fills) are UiTween's, in engine/ui.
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
  // Any float: `apply` gets from..to as the tween runs; it ends with `owner`.
  static TweenHandle Value(RefTarget& owner, float from, float to, float duration, std::function<void(float)> apply);

  // One property of any object: `get(target)` reads the start when the tween
  // starts, `set(target, from, end, k)` writes every step (k eased, 0..1).
  template <class T, class Target, class Get, class Set>
  static TweenHandle Property(Target& target, T end, float duration, Get get, Set set);

  // Unclamped: back and elastic eases overshoot on purpose; 1 lands exactly.
  template <class T>
  static T Blend(const T& a, const T& b, float k) {
    return k == 1.f ? b : a + (b - a) * k;
  }
  static Color Blend(Color a, Color b, float k);

  // Ends every tween on `target` (a Transform, Graphic...); returns how many.
  static int Kill(const RefTarget& target, bool complete = false);

 private:
  static TweenHandle Start(RefTarget& target, float duration, std::function<void()> capture,
                           std::function<void(float)> apply);
};

template <class T, class Target, class Get, class Set>
TweenHandle Tween::Property(Target& target, T end, float duration, Get get, Set set) {
  auto from = std::make_shared<T>();
  Ref<Target> ref(&target);
  return Start(
      target, duration,
      [ref, from, get] {
        if (Target* t = ref.Get()) *from = get(*t);
      },
      [ref, from, end, set](float k) {
        if (Target* t = ref.Get()) set(*t, *from, end, k);
      });
}

}  // namespace engine
