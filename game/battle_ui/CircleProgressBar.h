#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/BaseProgressBar.h"

namespace engine {
class Image;
}

namespace game {

// A world-space ring that closes as it fills (a mine under construction).
// Its arc is a radially filled image: 360 degrees open when empty, 0 when full.
class CircleProgressBar : public BaseProgressBar {
 public:
  engine::Ref<engine::Image> fillSprite;

  PBType Type() const override { return PBType::Circle; }
  bool IsUsing() const override { return m_isUsing; }
  void StartFill(float duration, FillEnded onFillEndedAction) override;
  float Fill() const { return m_fill; }
  // The arc property the fill drives: interpolate(360, 0, fill).
  float Arc() const;

  void Start() override;

 private:
  engine::Routine FillRoutine(float duration, FillEnded onFillEndedAction);
  void SetFill(float fill);

  float m_fill = 0.f;
  bool m_isUsing = false;
};

}  // namespace game
