#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The two big battle titles: each grows in, stays, shrinks away, then the
// caller's callback runs. Durations are seconds of game time and positive.
class TitleSwitcher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> battleOverTitle;
  engine::Ref<engine::GameObject> startTitle;
  float durationOfAppearance = 0.35f;
  float delayUntilDisappearance = 1.f;
  float durationOfDisappearance = 0.25f;

  void ShowSummonTitle(std::function<void()> onTitleShowed = {});
  void ShowBattleOverTitle(std::function<void()> onTitleShowed = {});
  static engine::Color SetColorAlpha(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

  void Awake() override;

 private:
  engine::Routine TitleLife(engine::Ref<engine::GameObject> title, std::function<void()> onTitleShowed);
};

}  // namespace game
