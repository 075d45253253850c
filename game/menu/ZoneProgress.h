#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"

namespace engine {
class Slider;
}

namespace game {

class UiValueContainer;

// The menu's zone bar: the player's experience against the zone's cup count.
class ZoneProgress : public LazySingleton<ZoneProgress> {
 public:
  static constexpr std::string_view LoadId = "DesertZoneCups_Max";

  engine::Ref<engine::Slider> sliderProgress;
  engine::Ref<UiValueContainer> textProgress;

  void Start() override { UpdateData(); }
  void UpdateData();
};

}  // namespace game
