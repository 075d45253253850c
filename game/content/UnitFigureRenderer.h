#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/UnitFigureFrames.h"

namespace engine {
class Animator;
class AnimationClip;
struct CameraView;
}  // namespace engine

namespace game {

class Unit;

// The sprite of a unit's "Model": the kind's figure in its side's colour,
// posed by the Animator's current clip cut into a few cached frames, turned
// to the way the model faces on screen, and drawn one order behind the living
// once dead. The picture is brought up to date when a camera draws it, so a
// headless battle nobody looks at pays nothing per frame.
class UnitFigureRenderer : public engine::SpriteRenderer {
 public:
  std::string kindKey;  // empty: the unit's key word
  int sideIndex = -1;   // -1: the unit's faction (its side former's index)
  int baseOrder = 0;    // sorting order while alive

  void Awake() override;
  int DrawOrder() const override;
  void DrawWorld(engine::DrawContext& context) override;

  // Brings sprite, size, flip and order up to date; `camera` decides the
  // facing on screen (null keeps the last one).
  void Refresh(const engine::CameraView* camera);
  bool IsDead() const;
  int ResolvedSide() const;
  const std::string& ResolvedKind() const;

 private:
  void ResolveFrames();
  const engine::Sprite& CurrentFrame();
  void UpdateFacing(const engine::CameraView* camera);

  engine::Ref<Unit> m_unit;
  engine::Ref<engine::Animator> m_animator;
  UnitFigureFrames* m_frames = nullptr;                  // process-lifetime tables
  UnitFigureFrames::ClipFrames* m_clipFrames = nullptr;  // of m_clip, inside m_frames
  const engine::AnimationClip* m_clip = nullptr;
  std::string m_clipName;
};

}  // namespace game
