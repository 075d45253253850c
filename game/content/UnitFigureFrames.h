#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/content/UnitLooks.h"

namespace engine {
class AnimationClip;
}

namespace game {

// The pictures of one kind on one side, shared by all its units and kept for
// the process: each clip is cut into kFramesPerClip poses, each drawn the first
// time a unit shows it. Frames are told apart by clip name, so the two sides'
// stances (same names, different clips) live in different tables.
class UnitFigureFrames {
 public:
  static constexpr int kFramesPerClip = 12;

  struct ClipFrames {
    std::string name;
    bool loops = true;
    std::array<engine::Sprite, kFramesPerClip> sprites;
  };

  // The table of that kind and side, made on first use.
  static UnitFigureFrames& For(std::string_view kindKey, int sideIndex);
  // The frame a clip shows at a normalized time: looping clips wrap, others
  // stop on their last pose.
  static int FrameIndex(float normalizedTime, bool loops);

  const UnitLook& Look() const { return m_look; }
  const std::string& KindKey() const { return m_kindKey; }
  int SideIndex() const { return m_side; }
  // The frames of `clip` (found by name; the entry stays valid for the process).
  ClipFrames& FramesOf(const engine::AnimationClip& clip);
  // The sprite of one frame, drawn from `clip` on first use. Once this frame
  // has drawn its share of new poses (SetNewPosesPerFrame), the nearest pose
  // already drawn stands in until a later frame draws the right one.
  const engine::Sprite& Frame(ClipFrames& frames, const engine::AnimationClip& clip, int frame);
  // At most `count` new poses drawn per game frame; 0 (the default) draws every
  // pose the moment it is first shown. A screen that must keep its frame rate
  // (a phone's browser) sets a few: a crowd's first strikes then cost a few
  // poses a frame instead of dozens in one.
  static void SetNewPosesPerFrame(int count);
  // Draws every pose the kind shows on that side (its side's clips), whatever
  // the budget: called while a battle loads, so none is drawn mid-fight.
  static void Warm(std::string_view kindKey, int sideIndex);
  // The figure at rest (no animation), or a standing building.
  const engine::Sprite& Still();
  // A building's ruin, shown from the second half of its death on.
  const engine::Sprite& Ruin();

  UnitFigureFrames(std::string kindKey, int sideIndex);

 private:
  engine::Sprite Draw(const engine::AnimationClip* clip, float normalizedTime, const std::string& key) const;
  const engine::Sprite& DrawPose(ClipFrames& frames, const engine::AnimationClip& clip, int frame);
  static bool MayDrawNewPose();
  const engine::Sprite& NearestDrawn(ClipFrames& frames, int frame);

  std::string m_kindKey;
  int m_side;
  std::string m_baseKey;  // "unit/<kind>/<side>"
  UnitLook m_look;
  std::vector<std::unique_ptr<ClipFrames>> m_clips;
  engine::Sprite m_still;
  engine::Sprite m_ruin;
};

}  // namespace game
