#pragma once
#include <vector>

#include "game/profile/RewardHandler.h"
#include "game/profile/RewardResult.h"

namespace game {

// Opening the bonus chest, as one commit: the content is rolled, the chest's
// progress spent and every card and the gold granted, then flushed together.
// The panel only shows the results afterwards, so an app closed in the middle
// of the show has lost nothing it paid for.
class ChestOpening {
 public:
  static constexpr int TutorialGold = 100;

  // Cards in pick order, the gold last. With `menuTutorial` the chest holds
  // the start deck and exactly TutorialGold.
  static std::vector<RewardResult> Open(bool menuTutorial);

 private:
  static RewardHandler::CardsReward CustomRewardList(bool menuTutorial);
  static int GoldAmount(bool noCards, int goldValue);
};

}  // namespace game
