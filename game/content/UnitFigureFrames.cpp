/*
 * Turns animation clips into cached stick-figure sprites. For picks one table per kind and side;
 * FrameIndex maps a clip's time to a frame, and Frame returns that frame's sprite, drawing it if
 * it is missing. New figure poses asked for through Frame draw on a budget shared by all tables,
 * and when it is spent a pose already drawn stands in. Buildings skip posing and show one of two
 * sprites, standing or ruined.
 */
#include "game/content/UnitFigureFrames.h"

#include <fmt/format.h>
#include <cmath>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/Pose.h"
#include "engine/core/Time.h"
#include "engine/render/StickFigureArt.h"
#include "engine/render/StickFigurePose.h"
#include "game/content/UnitAnimations.h"

namespace game {
namespace {

engine::Pose RestPose() {
  engine::Pose pose(engine::HumanoidSkeleton::kJointCount);
  for (int j = 0; j < engine::HumanoidSkeleton::kJointCount; ++j) {
    pose.SetJoint(j, engine::HumanoidSkeleton::RestPosition(static_cast<engine::HumanoidJoint>(j)));
  }
  return pose;
}

bool IsBuilding(const UnitLook& look) { return look.body != UnitFigureBody::Figure; }

struct PoseBudget {
  int perFrame = 0;  // 0: no limit
  long long frame = -1;
  int drawn = 0;
};

PoseBudget& Budget() {
  static PoseBudget budget;
  return budget;
}

}  // namespace

UnitFigureFrames& UnitFigureFrames::For(std::string_view kindKey, int sideIndex) {
  // Tables are held by unique_ptr and never erased, so the raw pointers UnitFigureRenderer keeps
  // to them stay valid. Kind King on side 0 is stored under "King/0".
  static std::map<std::string, std::unique_ptr<UnitFigureFrames>, std::less<>> tables;
  const std::string key = fmt::format("{}/{}", kindKey, sideIndex);
  auto it = tables.find(key);
  if (it == tables.end()) {
    it = tables.emplace(key, std::make_unique<UnitFigureFrames>(std::string(kindKey), sideIndex)).first;
  }
  return *it->second;
}

int UnitFigureFrames::FrameIndex(float normalizedTime, bool loops) {
  if (!std::isfinite(normalizedTime) || normalizedTime <= 0.f) return 0;
  if (loops) {
    const float wrapped = normalizedTime - std::floor(normalizedTime);
    // 1.25 wraps to 0.25 and gives frame 3 of 12; 1.0 is back at frame 0.
    return static_cast<int>(wrapped * kFramesPerClip) % kFramesPerClip;
  }
  if (normalizedTime >= 1.f) return kFramesPerClip - 1;
  // Rounds onto 0 to 11, so the last pose is reached: 0.5 becomes 5.5 and rounds up to frame 6.
  return static_cast<int>(std::lround(normalizedTime * (kFramesPerClip - 1)));
}

UnitFigureFrames::UnitFigureFrames(std::string kindKey, int sideIndex)
    : m_kindKey(std::move(kindKey)),
      m_side(sideIndex),
      m_baseKey(fmt::format("unit/{}/{}", m_kindKey, sideIndex)),
      m_look(UnitLooks::Of(m_kindKey, sideIndex)) {}

UnitFigureFrames::ClipFrames& UnitFigureFrames::FramesOf(const engine::AnimationClip& clip) {
  // The name alone decides a match, so `loops` stays as the first clip of that name had it.
  // Entries live on the heap, which keeps returned references valid as the vector grows.
  for (auto& frames : m_clips) {
    if (frames->name == clip.Name()) return *frames;
  }
  auto frames = std::make_unique<ClipFrames>();
  frames->name = clip.Name();
  frames->loops = clip.Loops();
  m_clips.push_back(std::move(frames));
  return *m_clips.back();
}

const engine::Sprite& UnitFigureFrames::Frame(ClipFrames& frames, const engine::AnimationClip& clip, int frame) {
  if (frame < 0 || frame >= kFramesPerClip) frame = 0;
  engine::Sprite& sprite = frames.sprites[static_cast<std::size_t>(frame)];
  if (sprite.Valid()) return sprite;
  if (IsBuilding(m_look)) {
    // A building stands until halfway through its death, then lies in ruins.
    const bool dying = frames.name.size() >= 5 && frames.name.compare(frames.name.size() - 5, 5, "Death") == 0;
    // The ruin starts at frame 6, which is where FrameIndex lands at time 0.5 whether the clip
    // loops or not.
    sprite = dying && frame >= kFramesPerClip / 2 ? Ruin() : Still();
    return sprite;
  }
  if (!MayDrawNewPose()) return NearestDrawn(frames, frame);
  return DrawPose(frames, clip, frame);
}

const engine::Sprite& UnitFigureFrames::DrawPose(ClipFrames& frames, const engine::AnimationClip& clip, int frame) {
  engine::Sprite& sprite = frames.sprites[static_cast<std::size_t>(frame)];
  // A loop's end is its start again, so frame 11 is taken at 11/12; a clip that stops takes it at
  // 11/11 and shows its final pose.
  const float divisions = frames.loops ? kFramesPerClip : kFramesPerClip - 1;
  sprite = Draw(&clip, static_cast<float>(frame) / divisions, fmt::format("{}/{}/{}", m_baseKey, frames.name, frame));
  return sprite;
}

void UnitFigureFrames::Warm(std::string_view kindKey, int sideIndex) {
  UnitFigureFrames& table = For(kindKey, sideIndex);
  table.Still();
  if (IsBuilding(table.m_look)) return;
  // Side 0 wears black; any other index takes the white clips. If no controller is found, just the
  // still figure has been drawn.
  const std::string path = sideIndex == 0 ? UnitAnimations::BlackPath(kindKey) : UnitAnimations::WhitePath(kindKey);
  const auto controller = engine::AnimatorControllerRegistry::Load(path);
  if (!controller) return;
  for (const auto& clip : controller->Clips()) {
    if (!clip) continue;
    ClipFrames& frames = table.FramesOf(*clip);
    for (int f = 0; f < kFramesPerClip; ++f) {
      if (!frames.sprites[static_cast<std::size_t>(f)].Valid()) table.DrawPose(frames, *clip, f);
    }
  }
}

void UnitFigureFrames::SetNewPosesPerFrame(int count) { Budget().perFrame = count > 0 ? count : 0; }

// A true result uses up one pose of the budget, so call this only when about to draw. With a limit
// of 3, the fourth call in a game frame returns false.
bool UnitFigureFrames::MayDrawNewPose() {
  PoseBudget& budget = Budget();
  if (budget.perFrame <= 0) return true;
  if (budget.frame != engine::Time::FrameCount()) {
    budget.frame = engine::Time::FrameCount();
    budget.drawn = 0;
  }
  if (budget.drawn >= budget.perFrame) return false;
  ++budget.drawn;
  return true;
}

// Outward from `frame`, wrapping round a looping clip; the figure at rest when none is drawn yet.
const engine::Sprite& UnitFigureFrames::NearestDrawn(ClipFrames& frames, int frame) {
  // Distances up to 11 reach every other frame, the earlier neighbour first. In a loop, frame 0
  // tries 11 before 1; a clip that stops doesn't borrow across its ends.
  for (int d = 1; d < kFramesPerClip; ++d) {
    for (int candidate : {frame - d, frame + d}) {
      if (frames.loops) candidate = (candidate + kFramesPerClip) % kFramesPerClip;
      if (candidate < 0 || candidate >= kFramesPerClip) continue;
      const engine::Sprite& near = frames.sprites[static_cast<std::size_t>(candidate)];
      if (near.Valid()) return near;
    }
  }
  return Still();
}

const engine::Sprite& UnitFigureFrames::Still() {
  if (m_still.Valid()) return m_still;
  m_still = IsBuilding(m_look) ? UnitLooks::BuildingSprite(m_look, m_baseKey, false)
                               : Draw(nullptr, 0.f, m_baseKey + "/still");
  return m_still;
}

const engine::Sprite& UnitFigureFrames::Ruin() {
  if (!m_ruin.Valid()) m_ruin = UnitLooks::BuildingSprite(m_look, m_baseKey, true);
  return m_ruin;
}

engine::Sprite UnitFigureFrames::Draw(const engine::AnimationClip* clip, float normalizedTime,
                                      const std::string& key) const {
  engine::Pose pose = RestPose();
  if (clip) clip->ApplyTo(pose, normalizedTime);
  return engine::StickFigureArt::Get(key, m_look.figure, engine::StickFigurePose::FromJoints(pose.Joints()));
}

}  // namespace game
