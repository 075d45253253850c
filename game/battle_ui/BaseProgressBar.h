#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/battle_ui/ProgressBarType.h"

namespace game {

// A bar that fills once over a given time, pooled by ProgressBarHandler.
class BaseProgressBar : public engine::Component {
 public:
  using FillEnded = std::function<void(BaseProgressBar&)>;

  virtual PBType Type() const = 0;
  virtual bool IsUsing() const = 0;
  // Fills from empty to full over `duration` seconds of game time, then calls onFillEndedAction.
  virtual void StartFill(float duration, FillEnded onFillEndedAction) = 0;
};

}  // namespace game
