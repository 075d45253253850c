#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace game {

class UiIntContainer;
class UiValueContainer;

// A card's level badge and its progress towards the next upgrade. Levels are
// given 0-based and shown + 1, except FillNewAmount's, which callers pass as
// shown. Every part is optional: a small card view may carry only the badge.
class UiUnitCardLevelProgress : public engine::Component {
 public:
  static constexpr float FillSeconds = 1.f;

  engine::Ref<UiIntContainer> cardAmountContainer;
  engine::Ref<engine::Slider> slider;
  engine::Ref<UiIntContainer> levelContainer;
  engine::Ref<UiValueContainer> levelProgress;
  engine::Ref<engine::GameObject> LevelUpIcon;
  engine::Ref<engine::Image> levelIcon;
  engine::Ref<engine::Image> levelFill;
  engine::Sprite levelIconDefault;
  engine::Sprite levelIconUpdate;
  engine::Sprite levelProgressDefault;
  engine::Sprite levelProgressUpdate;

  void Initialize(float progress, const std::string& progressText, int level, bool canUpgrade);
  void InitializeWithoutProgress(int level, int cardAmount, bool canUpgrade);
  // Shows `shownLevel` as given, then moves the slider to `progress` over one second.
  void FillNewAmount(float progress, const std::string& progressText, int shownLevel);

 private:
  void ShowLevel(int shownLevel);
  void ShowProgressText(const std::string& text);
  void ShowUpgradeLook(bool canUpgrade);
  void SetSlider(float value);
  float SliderValue() const;
  engine::Routine FillRoutine(float progress);
};

}  // namespace game
