#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UiImageFillContainer;
class UiIntContainer;
class UiValueContainer;

// A level, name and experience panel; the bar is full at 100 XP unless the
// owner shows a progress of its own (the menu shows the way to the next level).
class UiPlayerInfo : public engine::Component {
 public:
  static constexpr float FullXp = 100.f;

  engine::Ref<UiIntContainer> levelContainer;
  engine::Ref<UiValueContainer> nameContainer;
  engine::Ref<UiImageFillContainer> xpContainer;
  engine::Ref<UiValueContainer> xpAmountContainer;

  void SetupPlayer(int level, const std::string& name, int xp);
  void UpdateXp(int xp);
  // The bar at `fill` (0..1) and `xpText` as the amount, for a bar whose full
  // mark is not 100 XP.
  void SetupPlayer(int level, const std::string& name, float fill, const std::string& xpText);

 private:
  void ShowIdentity(int level, const std::string& name);
  void ShowProgress(float fill, const std::string& xpText);
};

}  // namespace game
