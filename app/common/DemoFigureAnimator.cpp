/*
 * Builds stick figure poses from joint angles and plays them as a loop. PoseAt turns a clip and a
 * time t from 0 to 1 into limb angles, and Posed places the joints from them, starting at the hip.
 * Awake turns the clip's poses into sprites once, and Update just picks one by elapsed time.
 */
#include "app/common/DemoFigureAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StickFigureArt.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Mathf::Deg2Rad;
using engine::Mathf::Pi;

// A point `length` away from `from`, at `degrees` from straight down (positive = forward).
Vec2 Reach(Vec2 from, float degrees, float length) {
  const float r = degrees * Deg2Rad;
  return {from.x + std::sin(r) * length, from.y - std::cos(r) * length};
}

void SetLeg(Vec2 hip, float thigh, float shin, Vec2& knee, Vec2& foot) {
  knee = Reach(hip, thigh, 0.26f);
  foot = Reach(knee, thigh - shin, 0.26f);
}

// The forearm angle adds to the upper arm's: 25 and 60 put the hand 85 degrees forward of straight
// down from the elbow, almost level.
void SetArm(Vec2 shoulder, float upper, float lower, Vec2& elbow, Vec2& hand) {
  elbow = Reach(shoulder, upper, 0.15f);
  hand = Reach(elbow, upper + lower, 0.15f);
}

engine::StickFigurePose Posed(float bob, float thighL, float shinL, float thighR, float shinR, float armL, float foreL,
                              float armR, float foreR, float lean) {
  engine::StickFigurePose p;
  // The two leg segments of 0.26 reach 0.52, just past the hip height of 0.5, so a standing foot
  // ends near y = 0.
  p.hip = {0.f, 0.5f + bob};
  p.neck = {std::sin(lean * Deg2Rad) * 0.3f, p.hip.y + std::cos(lean * Deg2Rad) * 0.3f};
  p.head = {p.neck.x + std::sin(lean * Deg2Rad) * 0.12f, p.neck.y + 0.12f};
  p.leftShoulder = p.neck + Vec2{-0.02f, -0.02f};
  p.rightShoulder = p.neck + Vec2{0.02f, -0.02f};
  SetLeg(p.hip, thighL, shinL, p.leftKnee, p.leftFoot);
  SetLeg(p.hip, thighR, shinR, p.rightKnee, p.rightFoot);
  SetArm(p.leftShoulder, armL, foreL, p.leftElbow, p.leftHand);
  SetArm(p.rightShoulder, armR, foreR, p.rightElbow, p.rightHand);
  // The weapon stands across the forearm, 0.5 at a quarter turn to it and 0.2 along it. A forearm
  // pointing straight forward, (1, 0), puts the tip at (0.2, 0.5) from the hand.
  const Vec2 forearm = (p.rightHand - p.rightElbow).Normalized();
  p.weaponTip = p.rightHand + Vec2{forearm.y * -0.5f + forearm.x * 0.2f, forearm.x * 0.5f + forearm.y * 0.2f};
  return p;
}

}  // namespace

DemoFigureAnimator::DemoFigureAnimator(engine::StickFigureLook look, std::string lookKey, Clip clip, float phase)
    : m_look(look), m_key(std::move(lookKey)), m_clip(clip), m_time(phase) {}

const char* DemoFigureAnimator::ClipName(Clip clip) {
  switch (clip) {
    case Clip::Idle:
      return "idle";
    case Clip::Run:
      return "run";
    case Clip::Attack:
      return "attack";
    case Clip::Cast:
      return "cast";
    case Clip::Dead:
      return "dead";
  }
  return "idle";
}

engine::StickFigurePose DemoFigureAnimator::PoseAt(Clip clip, float t) {
  const float s = std::sin(t * 2.f * Pi), c = std::cos(t * 2.f * Pi);
  switch (clip) {
    case Clip::Idle:
      return Posed(0.01f * s, -8.f, -4.f, 8.f, -4.f, -10.f, 15.f, 25.f + 4.f * s, 60.f, 0.f);
    case Clip::Run:
      // The bob uses |cos|, so the body rises twice a cycle, at t = 0 and 0.5, when the legs pass
      // each other. Each arm swings against the leg on its side.
      return Posed(0.03f * std::fabs(c), 35.f * s, -40.f + 35.f * std::max(0.f, s), -35.f * s,
                   -40.f + 35.f * std::max(0.f, -s), -40.f * s, 70.f, 40.f * s + 20.f, 70.f, 12.f);
    // The arm angle climbs from 120 to 180 by t = 0.3 and then falls to -20 at t = 1. Both
    // formulas give 180 at 0.3, so the strike starts without a jump.
    case Clip::Attack: {
      // Wind up over the head, then strike down and forward.
      const float swing = t < 0.3f ? 120.f + 60.f * (t / 0.3f) : 180.f - 200.f * ((t - 0.3f) / 0.7f);
      return Posed(0.f, 20.f, -15.f, -15.f, -5.f, -20.f, 30.f, swing, 20.f, 8.f + 6.f * s);
    }
    case Clip::Cast:
      return Posed(0.01f * s, 10.f, -5.f, -10.f, -5.f, 110.f + 10.f * s, 10.f, 120.f + 10.f * s, 10.f, -4.f);
    case Clip::Dead: {
      engine::StickFigurePose p = Posed(0.f, -15.f, -10.f, 10.f, -20.f, 60.f, 40.f, 100.f, 20.f, 0.f);
      // Lay the figure on its back: turn every joint a quarter about the feet and lift it a little.
      for (int i = 0; i < engine::StickFigurePose::kJointCount; ++i) {
        // The hip at (0, 0.5) lands at (0, 0.12) and the head at (0, 0.92) lands at (-0.42, 0.12),
        // so the lying body keeps its hip at x = 0.
        const Vec2 j = p.Joint(i);
        p.SetJoint(i, {-j.y + 0.5f, j.x + 0.12f});
      }
      return p;
    }
  }
  return {};
}

void DemoFigureAnimator::Awake() {
  m_renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
  const int frames = m_clip == Clip::Dead ? 1 : kFrames;
  m_frames.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // The key holds the clip and the frame but not the look itself, so two different looks must
    // not share a lookKey.
    const std::string key = m_key + "/" + ClipName(m_clip) + "/" + std::to_string(i);
    m_frames.push_back(engine::StickFigureArt::Get(key, m_look, PoseAt(m_clip, t)));
  }
}

void DemoFigureAnimator::Update() {
  engine::SpriteRenderer* renderer = m_renderer.Get();
  if (!renderer || m_frames.empty()) return;
  m_time += engine::Time::DeltaTime();
  const float cycle = m_clip == Clip::Run ? 0.6f : 1.f;
  // For Run at 0.78 s, 0.78 / 0.6 = 1.3, and the fraction 0.3 times 12 gives 3.6, so frame 3
  // shows.
  const int frame = static_cast<int>(std::fmod(m_time / cycle, 1.f) * static_cast<float>(m_frames.size()));
  renderer->sprite = m_frames[static_cast<std::size_t>(frame) % m_frames.size()];
}

}  // namespace app
