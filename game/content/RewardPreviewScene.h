#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Looks at the reward screens without playing for them, on a profile staged
// in the data folder (the simulator's screenshots use a scratch one):
// "BattleResultPreview" a victory that crosses a level, "BattleDefeatPreview"
// a defeat, "ChestRewardPreview" cards flying into a full chest which then
// opens, "ChestSummaryPreview" an opened chest tapped through to its summary.
class RewardPreviewScene : public engine::Component {
 public:
  enum class Mode { Victory, Defeat, ChestOpening, ChestSummary };
  static constexpr const char* VictoryName = "BattleResultPreview";
  static constexpr const char* DefeatName = "BattleDefeatPreview";
  static constexpr const char* ChestName = "ChestRewardPreview";
  static constexpr const char* SummaryName = "ChestSummaryPreview";

  Mode mode = Mode::Victory;

  void Start() override;

 private:
  engine::Routine Direct();
};

void RegisterRewardPreviewScenes();

}  // namespace game
