#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LazySingleton.h"
#include "game/profile/RewardResult.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class RewardElement;
class RewardElementDemo;
class UiIntContainer;
class UiShake;

// The full-screen opening of the bonus chest: the chest grows and shakes,
// then its results come one per tap, then a summary with the gold total.
// Everything is granted, in one commit, before the show begins.
class ChestRewardPanel : public LazySingleton<ChestRewardPanel> {
 public:
  static constexpr int TilesPerRow = 5;

  engine::Ref<engine::GameObject> backgroundLines;
  engine::Ref<engine::GameObject> chestEffect;
  engine::Ref<engine::GameObject> chest;
  engine::Ref<UiShake> chestShake;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::GameObject> allPanel;
  engine::Ref<engine::GameObject> chestIcon;
  engine::Ref<engine::GameObject> elementsRoot;
  engine::Ref<engine::GameObject> allRewardsRoot;
  engine::Ref<UiIntContainer> allRewardsGold;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> okButton;
  // The templates: a result under elementsRoot, a summary column, row and tile.
  std::function<RewardElement&(engine::GameObject& root)> elementTemplate;
  std::function<engine::GameObject&(engine::GameObject& root)> vertical;
  std::function<engine::GameObject&(engine::GameObject& column)> horizontal;
  std::function<RewardElementDemo&(engine::GameObject& row)> demoReward;

  // Raised when the player closes the panel.
  engine::Event<> Closed;

  void OpenChest();
  void EnableNext();
  void ShowAll();
  void CloseButton();

  bool IsOpen() const;
  bool ShowingSummary() const;
  const std::vector<RewardResult>& Granted() const { return m_granted; }
  const RewardElement* LastReward() const { return lastReward.Get(); }

  void Start() override;

 private:
  void FillUpRewardList(const std::vector<RewardResult>& granted);
  RewardElement& CreateNewRewardElement();
  void PlayChestEffects();
  engine::Routine Reveal();
  void CreateAllResults();

  std::deque<engine::Ref<RewardElement>> rewardsQueue;
  engine::Ref<RewardElement> lastReward;
  std::vector<engine::Ref<RewardElement>> results;
  engine::Ref<engine::GameObject> activeVertical;
  std::vector<RewardResult> m_granted;
};

}  // namespace game
