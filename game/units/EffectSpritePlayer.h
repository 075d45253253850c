#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/EffectArt.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The picture of a projectile or effect on its object's sprite renderer: the
// shape's frames over `duration`, looped or once. A projectile's picture can
// be turned along the object's forward direction as the main camera sees it.
// With `playOnEmit` it stays hidden until the ParticleEffect on its object
// emits, and then plays once per burst. Presentation only: nothing of the
// game waits for it.
class EffectSpritePlayer : public engine::Component {
 public:
  EffectSpritePlayer(engine::EffectShape shape, float duration, bool loop);

  bool turnAlongForward = false;
  bool playOnEmit = false;

  void Restart();
  bool Showing() const { return m_showing; }
  int Frame() const { return m_frame; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ShowFrame(int frame);
  void Hide();
  void TurnAlongForward();

  engine::EffectShape m_shape;
  float m_duration;
  bool m_loop;
  float m_time = 0.f;
  int m_frame = -1;
  bool m_showing = false;
  engine::Ref<engine::SpriteRenderer> m_renderer;
  engine::EventConnection m_emitted;
};

}  // namespace game
