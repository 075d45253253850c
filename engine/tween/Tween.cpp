#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Unclamped: back and elastic eases overshoot on purpose; 1 lands exactly.
template <class T>
T Blend(const T& a, const T& b, float t) {
  if (t == 1.f) return b;
  return a + (b - a) * t;
}

Color BlendColor(Color a, Color b, float t) {
  if (t == 1.f) return b;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TweenHandle Start(RefTarget& target, float duration, std::function<void()> capture, std::function<void(float)> apply) {
  TweenSystem* system = TweenSystem::Find();
  if (!system) {
    Log::Error("Tween refused: the tween system is not installed (TweenSystem::Install)");
    return {};
  }
  auto state = std::make_unique<TweenState>();
  state->target = Ref<RefTarget>(&target);
  state->targetKey = &target;
  state->duration = duration > 0.f ? duration : 0.f;
  state->capture = std::move(capture);
  state->apply = std::move(apply);
  return TweenHandle(&system->Add(std::move(state)));
}

// A tween of one property: reads the start through `get` and writes through `set`.
template <class T, class Target, class Get, class Set>
TweenHandle Property(Target& target, T end, float duration, Get get, Set set) {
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

}  // namespace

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

TweenHandle Tween::AnchorPos(RectTransform& rect, Vec2 target, float duration) {
  return Property<Vec2>(
      rect, target, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vec2 a, Vec2 b, float k) { r.anchoredPosition = Blend(a, b, k); });
}

TweenHandle Tween::SizeDelta(RectTransform& rect, Vec2 target, float duration) {
  return Property<Vec2>(
      rect, target, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, Vec2 a, Vec2 b, float k) { r.sizeDelta = Blend(a, b, k); });
}

TweenHandle Tween::Fade(Graphic& graphic, float alpha, float duration) {
  return Property<float>(
      graphic, alpha, duration, [](Graphic& g) { return g.color.a; },
      [](Graphic& g, float a, float b, float k) { g.color.a = Blend(a, b, k); });
}

TweenHandle Tween::Fade(CanvasGroup& group, float alpha, float duration) {
  return Property<float>(
      group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a, float b, float k) { g.alpha = Blend(a, b, k); });
}

TweenHandle Tween::ColorTo(Graphic& graphic, Color target, float duration) {
  return Property<Color>(
      graphic, target, duration, [](Graphic& g) { return g.color; },
      [](Graphic& g, Color a, Color b, float k) { g.color = BlendColor(a, b, k); });
}

TweenHandle Tween::Fill(Image& image, float fillAmount, float duration) {
  return Property<float>(
      image, fillAmount, duration, [](Image& i) { return i.fillAmount; },
      [](Image& i, float a, float b, float k) { i.fillAmount = Blend(a, b, k); });
}

TweenHandle Tween::Value(RefTarget& owner, float from, float to, float duration, std::function<void(float)> apply) {
  return Start(owner, duration, nullptr, [from, to, fn = std::move(apply)](float k) {
    if (fn) fn(Blend(from, to, k));
  });
}

int Tween::Kill(const RefTarget& target, bool complete) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
