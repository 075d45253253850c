#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UiImageFillContainer;
class UiIntContainer;
class UiValueContainer;

// A level, name and experience panel; the bar is full at 100 XP.
class UiPlayerInfo : public engine::Component {
 public:
  static constexpr float FullXp = 100.f;

  engine::Ref<UiIntContainer> levelContainer;
  engine::Ref<UiValueContainer> nameContainer;
  engine::Ref<UiImageFillContainer> xpContainer;
  engine::Ref<UiValueContainer> xpAmountContainer;

  void SetupPlayer(int level, const std::string& name, int xp);
  void UpdateXp(int xp);
};

}  // namespace game
