#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "game/battle_ui/ProgressBarType.h"

namespace game {

class BaseProgressBar;

// Pools of world-space progress bars, one per type. A bar in use is never
// handed out twice; a finished bar hides and waits for its next use.
class ProgressBarHandler {
 public:
  // Shows a free bar of the type at a world position and fills it over
  // `duration` seconds; a new one is made from the type's template when all
  // are busy. Returns the bar, or null when the template gives none.
  static BaseProgressBar* ShowProgressBar(PBType type, engine::Vec3 position, float duration);
  // Bars of the type made so far (in the current scene).
  static int PooledCount(PBType type);

 private:
  static BaseProgressBar* FreeBar(PBType type);
  static BaseProgressBar* CreateBar(PBType type);
  static void AfterFilled(BaseProgressBar& bar);
  static std::vector<engine::Ref<BaseProgressBar>>& PoolOf(PBType type);

  // Bars die with their scene; their entries then read null and are dropped.
  static inline std::array<std::vector<engine::Ref<BaseProgressBar>>, kProgressBarTypeCount> progressBarPool;
};

}  // namespace game
