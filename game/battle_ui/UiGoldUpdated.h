#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class UiImageFillContainer;
class UiIntContainer;

// The player's gold in a battle: the amount, and a bar of it against the cap.
class UiGoldUpdated : public engine::Component {
 public:
  static constexpr float kBarSeconds = 0.25f;

  engine::Ref<UiIntContainer> intCont;
  engine::Ref<UiImageFillContainer> fillBg;  // optional

  // Shows the player faction's starting gold and follows its GoldChanged.
  void Start() override;

 private:
  void OnGoldChanged(int gold);

  engine::EventConnection m_goldConnection;
};

}  // namespace game
