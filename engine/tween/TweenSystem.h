#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Engine;

// Steps every tween once per frame, after the late updates. Install once
// per engine before the frames run.
class TweenSystem : public EngineSystem {
 public:
  static TweenSystem& Install(Engine& engine);
  static TweenSystem* Find();

  TweenState& Add(std::unique_ptr<TweenState> state);
  std::size_t ActiveCount() const;
  // Ends every tween animating `target`; returns how many.
  int KillTweensOf(const RefTarget& target, bool complete);
  // Ends a tween: with `complete` it lands on its end value and calls back.
  static void Finish(TweenState& state, bool complete);

  void OnLateFrame() override;

 private:
  static void Step(TweenState& state, float dt);

  std::vector<std::unique_ptr<TweenState>> m_tweens;
};

}  // namespace engine
