#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/StickFigureLook.h"
#include "engine/render/StickFigurePose.h"

#include "engine/render/SpriteRenderer.h"

namespace app {

// Plays a procedural pose cycle on a stick figure of the render demo. The
// frames are drawn once (and cached under `lookKey`), then shown in turn,
// the way game units will show the frames of their animation clips.
class DemoFigureAnimator : public engine::Component {
 public:
  enum class Clip { Idle, Run, Attack, Cast, Dead };

  DemoFigureAnimator(engine::StickFigureLook look, std::string lookKey, Clip clip, float phase = 0.f);

  static engine::StickFigurePose PoseAt(Clip clip, float t);
  static const char* ClipName(Clip clip);
  static constexpr int kFrames = 12;

  void Awake() override;
  void Update() override;

 private:
  engine::StickFigureLook m_look;
  std::string m_key;
  Clip m_clip;
  float m_time;
  std::vector<engine::Sprite> m_frames;
  engine::Ref<engine::SpriteRenderer> m_renderer;
};

}  // namespace app
