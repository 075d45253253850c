#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"
#include "game/profile/RewardResult.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ResultReward;
class TitleSwitcher;
class UiImageFillContainer;
class UiIntContainer;
class UiValueContainer;

// The battle's end as the player sees it: the battle-over title, then the
// result window with the rewards (granted and saved before it shows), the XP
// bar running across level changes and the streak; claiming goes back to the
// menu, where the chest takes the cards just won.
class BattleResultWindow : public LazySingleton<BattleResultWindow> {
 public:
  static constexpr int TilesPerRow = 5;
  static constexpr float XpFillSpeed = 0.2f;  // of a full bar per second
  static constexpr float LevelChangeDelay = 1.f;

  engine::Ref<TitleSwitcher> titleSwitcher;
  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::GameObject> winLabel;
  engine::Ref<engine::GameObject> loseLabel;
  engine::Ref<UiIntContainer> playerLevel;
  engine::Ref<UiValueContainer> playerXp;
  engine::Ref<UiImageFillContainer> playerXpProgress;
  engine::Ref<engine::Text> streakLabel;
  engine::Ref<engine::GameObject> root;  // parent of the tiles' column
  // The templates: a column under `root`, a row in a column, a tile in a row.
  std::function<engine::GameObject&(engine::GameObject& parent)> vertical;
  std::function<engine::GameObject&(engine::GameObject& column)> horizontal;
  std::function<ResultReward&(engine::GameObject& row)> rewardTemplate;
  engine::Ref<engine::Button> claimButtonWin;
  engine::Ref<engine::Button> claimButtonLose;

  void ShowStartTitle(std::function<void()> onStartTitleShowed = {});
  void ShowEndTitle(bool isWin);
  void ShowResult(bool win);
  void ClaimButton();

  bool Shown() const;
  bool IsPlayerWin() const { return isPlayerWin; }
  const std::vector<RewardResult>& Results() const { return m_results; }
  const std::vector<engine::Ref<ResultReward>>& Tiles() const { return m_tiles; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void PreSetupXp();
  void CreateAllResults(const std::vector<RewardResult>& results);
  void SetupXp();
  void ShowStreak();
  void FillChestMiddle(float fillSpeed, float newFill);
  void FillPrevLevel(float fillSpeed, float newFill);
  void FillNextLevel(float fillSpeed, float newFill);

  engine::Ref<engine::GameObject> activeVertical;
  bool isPlayerWin = false;
  int currentLevel = 0;
  bool m_resultShown = false;
  bool m_claimed = false;
  std::vector<RewardResult> m_results;
  std::vector<engine::Ref<ResultReward>> m_tiles;
  engine::EventConnection m_startTitle;
  engine::EventConnection m_endTitle;
};

}  // namespace game
