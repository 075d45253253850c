/*
 * Builds tweens and hands them to the installed TweenSystem. A starter packs its work into two
 * closures, one that reads the start value and one that writes the value for an eased progress,
 * and Start wraps them in a TweenState. Both closures share the start value through a shared_ptr,
 * so capture has to run before apply; the system keeps that order. They reach the object through a
 * Ref and do nothing once it is gone.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Color Tween::Blend(Color a, Color b, float k) {
  // Returns b itself, since a + (b - a) can miss b by a rounding error.
  if (k == 1.f) return b;
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

TweenHandle Tween::Start(RefTarget& target, float duration, std::function<void()> capture,
                         std::function<void(float)> apply) {
  TweenSystem* system = TweenSystem::Find();
  if (!system) {
    Log::Error("Tween refused: the tween system is not installed (TweenSystem::Install)");
    // The empty handle can still be chained: its setters find no state and do nothing.
    return {};
  }
  auto state = std::make_unique<TweenState>();
  state->target = Ref<RefTarget>(&target);
  // The plain address is what KillTweensOf compares; the Ref beside it tells whether the object
  // still lives.
  state->targetKey = &target;
  // A negative duration becomes 0, which lands on the end value at the first step.
  state->duration = duration > 0.f ? duration : 0.f;
  state->capture = std::move(capture);
  state->apply = std::move(apply);
  return TweenHandle(&system->Add(std::move(state)));
}

TweenHandle Tween::Move(Transform& transform, Vec3 target, float duration) {
  return Property<Vec3>(
      transform, target, duration, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vec3 a, Vec3 b, float k) { t.SetPosition(Blend(a, b, k)); });
}

TweenHandle Tween::MoveLocal(Transform& transform, Vec3 target, float duration) {
  return Property<Vec3>(
      transform, target, duration, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec3 a, Vec3 b, float k) { t.SetLocalPosition(Blend(a, b, k)); });
}

TweenHandle Tween::Scale(Transform& transform, Vec3 target, float duration) {
  return Property<Vec3>(
      transform, target, duration, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec3 a, Vec3 b, float k) { t.SetLocalScale(Blend(a, b, k)); });
}

TweenHandle Tween::Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle Tween::Rotate(Transform& transform, Vec3 eulerDegrees, float duration) {
  const Quat end = Quat::Euler(eulerDegrees);
  return Property<Quat>(
      transform, end, duration, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, Quat a, Quat b, float k) { t.SetRotation(k == 1.f ? b : Quat::Slerp(a, b, k)); });
}

// Blends Euler angles instead of quaternions, because Slerp would drop whole turns. With a delta
// of 720 degrees, k = 0.5 writes the start plus 360.
TweenHandle Tween::RotateBy(Transform& transform, Vec3 deltaDegrees, float duration) {
  auto from = std::make_shared<Vec3>();
  Ref<Transform> ref(&transform);
  return Start(
      transform, duration,
      [ref, from] {
        if (Transform* t = ref.Get()) *from = t->LocalEulerAngles();
      },
      [ref, from, deltaDegrees](float k) {
        if (Transform* t = ref.Get()) t->SetLocalEulerAngles(*from + deltaDegrees * k);
      });
}

TweenHandle Tween::Value(RefTarget& owner, float from, float to, float duration, std::function<void(float)> apply) {
  // No capture is needed, as the start value is given; the system skips an empty one.
  return Start(owner, duration, nullptr, [from, to, fn = std::move(apply)](float k) {
    if (fn) fn(Blend(from, to, k));
  });
}

int Tween::Kill(const RefTarget& target, bool complete) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
