#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/profile/ChestRewardType.h"

namespace engine {
class GameObject;
}

namespace game {

class UiIntContainer;

// One reward tile of the battle result window: the kind's icon and the amount.
class ResultReward : public engine::Component {
 public:
  engine::Ref<UiIntContainer> amountContainer;
  engine::Ref<engine::GameObject> goldIcon;
  engine::Ref<engine::GameObject> diamondsIcon;
  engine::Ref<engine::GameObject> cardIcon;
  engine::Ref<engine::GameObject> xpIcon;

  // Rolls the kind's amount, grants it and shows it.
  void Init(ChestRewardType type);
  void InitCustomAmount(ChestRewardType type, int amount) { GetReward(type, amount); }
  void GetReward(ChestRewardType type, int amount);
  // Shows a reward already granted (the window grants a battle's rewards as one commit).
  void Show(ChestRewardType type, int amount);
  void SetAmount(int amount);
  ChestRewardType ShownType() const { return m_type; }

 private:
  ChestRewardType m_type = ChestRewardType::GoldReward;
};

}  // namespace game
