/*
 * Runs tweens in a test world and checks their end values, callbacks, lifetime, time scaling,
 * delays and loops. The fixture installs the tween system before a test starts a tween, and the
 * tests then move time on with Step and StepSeconds. Two tests do without the fixture: one checks
 * the easing curves as plain functions, the other starts a tween where no system is installed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

class TweenTest : public TestWorld {
 protected:
  TweenTest() {
    Time::SetTimeScale(1.f);
    TweenSystem::Install(engine);
  }
  // The time scale is static and outlives the fixture. The scaled-time test leaves it at 2, which
  // would speed up later tests in the same process.
  ~TweenTest() override { Time::SetTimeScale(1.f); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Relies on the enumerators running from 0 without gaps up to InOutBounce; an ease added after
  // that one would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(e, 0.f), 0.f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1.f), 1.f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 0.999f), 1.f, 0.05f) << EaseName(e) << " is continuous at the end";
    EXPECT_EQ(EaseFromName(EaseName(e)), e) << "names round-trip";
  }
  EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
  EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
  EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

TEST_F(TweenTest, MoveScaleRotateAndFadeEndExactlyOnTheirTargetsForEveryEase) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease ease = static_cast<Ease>(i);
    GameObject& go = Create("mover");
    Transform& t = go.GetTransform();
    t.SetPosition({1.f, 2.f, 3.f});
    Tween::Move(t, {-4.f, 0.5f, 7.f}, 0.5f).SetEase(ease);
    Tween::Scale(t, 2.f, 0.4f).SetEase(ease);
    Tween::Rotate(t, {0.f, 90.f, 0.f}, 0.3f).SetEase(ease);
    GameObject& ui = Create("label");
    Image& image = ui.AddComponent<Image>();
    UiTween::Fade(image, 0.f, 0.25f).SetEase(ease);
    StepSeconds(0.6f);
    // The comparison is exact on purpose: the final step has to set the target itself, because
    // adding up small increments would leave a rounding error. All four tweens last 0.5 seconds or
    // less, so 0.6 finishes them.
    EXPECT_EQ(t.Position(), (Vec3{-4.f, 0.5f, 7.f})) << EaseName(ease);
    EXPECT_EQ(t.LocalScale(), (Vec3{2.f, 2.f, 2.f})) << EaseName(ease);
    EXPECT_NEAR(t.EulerAngles().y, 90.f, 1e-3f) << EaseName(ease);
    EXPECT_EQ(image.color.a, 0.f) << EaseName(ease);
    GameObject::Destroy(go);
    GameObject::Destroy(ui);
    Step();
  }
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndTheCallbackRunsOnce) {
  GameObject& go = Create("mover");
  int done = 0;
  TweenHandle h =
      Tween::MoveLocal(go.GetTransform(), {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  StepSeconds(0.5f);
  EXPECT_NEAR(go.GetTransform().LocalPosition().x, 5.f, 0.01f);
  EXPECT_TRUE(h.IsActive());
  // Brings the total to 1.1 seconds, past the duration of 1. The further second below shows that
  // the finished tween does not call back again.
  StepSeconds(0.6f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.IsActive());
  StepSeconds(1.f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyingTheTargetOrTheOwnerStopsTheTweenQuietly) {
  int done = 0;
  GameObject& go = Create("doomed");
  TweenHandle a = Tween::Move(go.GetTransform(), {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++done; });
  GameObject& holder = Create("owner");
  Component& owner = holder.AddComponent<Image>();
  GameObject& other = Create("survivor");
  // The target of this tween survives and only its owner dies, unlike the first tween, whose
  // target itself is destroyed. The value tween below has no target at all, so its owner alone
  // ends it.
  TweenHandle b = Tween::Move(other.GetTransform(), {5.f, 0.f, 0.f}, 1.f).SetOwner(owner).OnComplete([&] { ++done; });
  float last = 0.f;
  TweenHandle c = Tween::Value(owner, 0.f, 1.f, 1.f, [&](float v) { last = v; });
  StepSeconds(0.3f);
  GameObject::Destroy(go);
  GameObject::Destroy(holder);
  // The destruction has to take effect before the position and value are recorded; otherwise a
  // last update could still move them and the comparison would fail.
  Step();
  const Vec3 frozen = other.GetTransform().Position();
  const float lastValue = last;
  StepSeconds(1.f);
  EXPECT_EQ(done, 0) << "no callback for a tween whose object died";
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(other.GetTransform().Position(), frozen);
  EXPECT_EQ(last, lastValue);
  EXPECT_EQ(TweenSystem::Find()->ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaledTimeFollowsTheGameSpeedUnlessUnscaled) {
  GameObject& a = Create("scaled");
  GameObject& b = Create("unscaled");
  Tween::MoveLocal(a.GetTransform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
  Tween::MoveLocal(b.GetTransform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).SetUnscaledTime();
  // Set after both tweens were started, so the scale has to be read as time passes and not fixed
  // when a tween is made.
  Time::SetTimeScale(0.f);
  StepSeconds(0.5f);
  EXPECT_EQ(a.GetTransform().LocalPosition().x, 0.f) << "paused game, paused tween";
  EXPECT_NEAR(b.GetTransform().LocalPosition().x, 0.5f, 0.02f);
  Time::SetTimeScale(2.f);
  StepSeconds(0.25f);
  // The pause gave no progress, so 0.25 seconds at double speed is all it has: 0.5 of the way.
  EXPECT_NEAR(a.GetTransform().LocalPosition().x, 0.5f, 0.04f) << "double speed";
}

TEST_F(TweenTest, DelayLoopsAndKill) {
  GameObject& go = Create("pulse");
  Transform& t = go.GetTransform();
  // The scale waits until 0.5 seconds, grows to 2 by 1.0 and is back at 1 by 1.5, since the two
  // loops are one trip out and one back. The checks fall at 0.45, 1.0 and 1.6 seconds.
  Tween::Scale(t, 2.f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  StepSeconds(0.45f);
  EXPECT_EQ(t.LocalScale().x, 1.f) << "still waiting";
  StepSeconds(0.55f);
  EXPECT_NEAR(t.LocalScale().x, 2.f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_EQ(t.LocalScale().x, 1.f) << "yoyo comes back to the start";

  int done = 0;
  UiTween::AnchorPos(go.AddComponent<RectTransform>(), {100.f, 0.f}, 5.f).OnComplete([&] { ++done; });
  UiTween::Fade(go.AddComponent<CanvasGroup>(), 0.f, 5.f);
  Step();
  // Passing true jumps the tween to its end value and runs its callback before it is removed. The
  // result is the number of tweens stopped on that component.
  EXPECT_EQ(Tween::Kill(*go.GetComponent<RectTransform>(), true), 1);
  EXPECT_EQ(go.GetComponent<RectTransform>()->anchoredPosition, (Vec2{100.f, 0.f})) << "completed at once";
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::Kill(*go.GetComponent<CanvasGroup>()), 1);
  StepSeconds(1.f);
  // Only one frame of the five-second fade had run when it was killed, so alpha is still close to
  // 1; a fade left running would have kept falling during this second.
  EXPECT_GT(go.GetComponent<CanvasGroup>()->alpha, 0.9f) << "a killed tween stops where it was";
}

// Starts a tween from its first Update and records where the object stood at the end of that frame.
class StartsTweenInUpdate : public Component {
 public:
  void Update() override {
    if (m_started) return;
    m_started = true;
    Tween::MoveLocal(GetTransform(), {6.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
  }
  void LateUpdate() override { seenAtFrameEnd = GetTransform().LocalPosition().x; }
  // Stays at -1 until LateUpdate has run, so a value of 0 or more proves that it did. Each later
  // frame overwrites it.
  float seenAtFrameEnd = -1.f;

 private:
  bool m_started = false;
};

TEST_F(TweenTest, ATweenStartedDuringAFrameBeginsWithTheNextOne) {
  GameObject& go = Create("starter");
  auto& starter = go.AddComponent<StartsTweenInUpdate>();
  Step();
  EXPECT_EQ(go.GetTransform().LocalPosition().x, 0.f) << "no progress in the frame that made it";
  StepSeconds(0.5f);
  // Half a second after the starting frame, a linear move to 6 in one second stands at 3.
  EXPECT_NEAR(go.GetTransform().LocalPosition().x, 3.f, 0.01f);
  EXPECT_GE(starter.seenAtFrameEnd, 0.f);
}

TEST(TweenWithoutSystem, RefusesWithALoggedError) {
  // A bare engine without TweenSystem::Install. The log capture has to exist before Move is
  // called, or the message would be missed.
  Engine engine;
  LogCapture log;
  GameObject& go = GameObject::Create("x");
  TweenHandle h = Tween::Move(go.GetTransform(), {1.f, 0.f, 0.f}, 1.f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(log.Contains("tween system is not installed"));
}

}  // namespace
