#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A particle effect as the game logic sees it: it plays or not, and emits
// bursts. Drawing belongs to the presentation layer, which follows the state
// and the Emitted event; the logic never waits for it.
class ParticleEffect : public engine::Component {
 public:
  bool playOnEnable = true;

  void Play() { m_playing = true; }
  void Stop() { m_playing = false; }
  bool IsPlaying() const { return m_playing; }
  // A burst of `count` particles from the effect's current pose.
  void Emit(int count);
  int EmittedCount() const { return m_emitted; }

  engine::Event<int> Emitted;  // the burst size

  void OnEnable() override { m_playing = playOnEnable; }

 private:
  bool m_playing = false;
  int m_emitted = 0;
};

}  // namespace game
